/*
 * Holds the built-in texts in three languages and decides which package files suit the current
 * one. `setLanguage` stores the code and swaps the table object that `getText` reads. The
 * preference "lang" overrides the stored code for choosing files, but does not change the table.
 */
#include "launcher/screens/language.h"

#include <algorithm>

#include "base/error.h"
#include "base/immortal.h"
#include "host/app/preferences.h"
#include "host/gui/package.h"

namespace GuiExt {
namespace {

// The index is the message number, so the three tables must keep the same order and the same
// placeholders at each position.
constexpr std::array<const char*, 8> cnTexts{"初始化游戏，请稍后...  ",
                                             "下载信息",
                                             "版本更新需要下载资源{0}M",
                                             "当前下载速度:{0}KB/S 总下载大小{1}MB",
                                             "获取版本信息失败...",
                                             "重试",
                                             "确认",
                                             "提示"};
constexpr std::array<const char*, 8> enTexts{"Initializing, please wait...",
                                             "Download Info",
                                             "You must download {0}M resources to update to the newest version.",
                                             "Downloading speed:{0}KB/S Total download size{1}MB",
                                             "Failed to get version info",
                                             "Retry",
                                             "Confirm",
                                             "Notice"};
constexpr std::array<const char*, 8> tcTexts{"初始化遊戲，請稍後...  ",
                                             "下載資訊",
                                             "版本更新需要下載資源{0}M",
                                             "當前下載速度：{0}KB/S總下載大小{1}MB",
                                             "獲取版本資訊失敗...",
                                             "重試",
                                             "確認",
                                             "提示"};

}  // namespace

std::string TableLanguage::getText(int index) const { return base::at(_texts, index); }

// The base class keeps a reference to the table, not a copy, so the array must outlive the object;
// these have static storage.
cnLanguage::cnLanguage() : TableLanguage(cnTexts) {}
enLanguage::enLanguage() : TableLanguage(enTexts) {}
tcLanguage::tcLanguage() : TableLanguage(tcTexts) {}

std::string& Language::_lang() {
    static base::Immortal<std::string> lang("zh");
    return *lang;
}

std::unique_ptr<iLanguage>& Language::instance() {
    static base::Immortal<std::unique_ptr<iLanguage>> current;
    return *current;
}

// The code is stored even when no table matches: "fr" gives the Simplified Chinese texts while
// `getLanguage` returns "fr".
void Language::setLanguage(std::string lang) {
    _lang() = std::move(lang);
    if (_lang() == "en")
        instance() = std::make_unique<enLanguage>();
    else if (_lang() == "tc")
        instance() = std::make_unique<tcLanguage>();
    else
        instance() = std::make_unique<cnLanguage>();
}

std::string Language::getText(int index) { return instance() ? instance()->getText(index) : std::string(); }

std::string Language::getCurrentLanguage() {
    std::string chosen = host::preferences::getText("lang");
    return chosen.empty() ? _lang() : chosen;
}

// For "a_en.png" the dot is at 4, so the underscore is looked for at 4 - 3 = 1 and the mark is the
// two characters from 2, "en". Without a dot the position is -1 - 3 = -4, which counts as
// unmarked.
bool Language::isCurrentLanguageFile(const std::optional<std::string>& file) {
    if (!file) return false;
    const std::string& name = *file;
    const std::size_t found = name.rfind('.');
    const long long dot = found == std::string::npos ? -1 : static_cast<long long>(found);
    const long long markAt = dot - 3;
    // Position 0 counts as unmarked too, so "_en.png" suits every language.
    if (markAt <= 0 || name[static_cast<std::size_t>(markAt)] != '_') return true;
    const std::string mark = name.substr(static_cast<std::size_t>(dot - 2), 2);
    if (std::ranges::none_of(_global_langs, [&mark](const char* lang) { return mark == lang; })) return true;
    // A package branch, when set, decides alone; the preference and the stored code are then not
    // consulted.
    if (const std::string& branch = host::gui::Package::branch(); !branch.empty()) return mark == branch;
    const std::string current = getCurrentLanguage();
    return current.empty() || current == mark;
}

}  // namespace GuiExt
