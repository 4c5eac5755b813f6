#pragma once

namespace ovix::common {

/// File names and paths that the client, its content and the hot-update code agree on.
struct GameCfgDefine {
    static constexpr const char* OS_Ios = "ios";
    static constexpr const char* OS_Android = "android";
    static constexpr const char* OS_Windows = "windows";

    static constexpr const char* ModelDataBundle = "modelData_";
    static constexpr const char* ResBundleExtention = ".u";
    static constexpr const char* LocalMainVersionFileName = "v.txt";
    static constexpr const char* ResVersionFileName = "version.txt";
    static constexpr const char* DebugToolFileName = "debugTool.res";
    static constexpr const char* ManifestFileName = "manifest.u";
    static constexpr const char* InitCfgFile = "v.u";
    static constexpr const char* PlatformCfgFile = "PlatformCfg.txt";

    static constexpr const char* CfgMainPath = "Assets/_cfg/";
    static constexpr const char* LuaCodePath = "Assets/_script_lua/";
    static constexpr const char* EditorResPath = "Assets/_res/";
    static constexpr const char* ShaderBinderPath = "Assets/_res/shader/_ShaderBinder.template";
    static constexpr const char* VideoPath = "Assets/video/";

    /// The entry class of the second script module.
    static constexpr const char* custom_Entrance = "Init";
};

}  // namespace ovix::common
