#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

// The GUI toolkit's own small text table in three languages, and which language the files of GUI packages are for.
// Main thread.
namespace GuiExt {

class iLanguage {
public:
    virtual ~iLanguage() = default;
    /// Throws OutOfRangeError outside 0 to 7.
    virtual std::string getText(int index) const = 0;
};

/// One table of eight texts.
class TableLanguage : public iLanguage {
public:
    explicit TableLanguage(const std::array<const char*, 8>& texts) : _texts(texts) {}
    std::string getText(int index) const override;

private:
    const std::array<const char*, 8>& _texts;
};

class cnLanguage final : public TableLanguage {
public:
    cnLanguage();
};
class enLanguage final : public TableLanguage {
public:
    enLanguage();
};
class tcLanguage final : public TableLanguage {
public:
    tcLanguage();
};

class Language {
public:
    static constexpr std::array<const char*, 3> _global_langs{"en", "zh", "tc"};
    static constexpr const std::array<const char*, 3>& support_langs = _global_langs;

    /// "en" and "tc" pick their tables; anything else the Simplified Chinese one.
    static void setLanguage(std::string lang);
    static const std::string& getLanguage() { return _lang(); }
    static const std::string& getPkgLanguage() { return _lang(); }
    /// Empty before any `setLanguage`.
    static std::string getText(int index);
    /// The preference "lang" when it is set and not empty, else the language set here.
    static std::string getCurrentLanguage();
    /// Whether a file of a GUI package is meant for the current language. A name such as "a_en.png" carries the mark
    /// "en"; a file without a mark of a supported language is meant for all. Null: false.
    static bool isCurrentLanguageFile(const std::optional<std::string>& file);

private:
    static std::string& _lang();
    static std::unique_ptr<iLanguage>& instance();
};

}  // namespace GuiExt
