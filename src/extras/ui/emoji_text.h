#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "extras/ui/emoji_text_data.h"
#include "host/ui/text.h"

namespace ovix::extras {

/// One link of a rich text.
struct TextHrefInfo {
    std::int32_t startIndex = 0;    ///< Mesh vertex of the link text's first character.
    std::int32_t endIndex = 0;      ///< The mesh vertex before the one just past the link text.
    std::string name;               ///< What the link points at.
    std::vector<host::Rect> boxes;  ///< In the text's local space, one for each line that the link covers.
};

/// One link markup of a text, in byte offsets.
struct HrefMatch {
    std::size_t begin, targetBegin, targetEnd, textBegin, textEnd, end;
};

/// Placeholders by their character index in the rewritten text.
using EmojiMap = std::map<int, std::shared_ptr<EmojiInfo>>;

/// A UI text with links and emojis, for text that game screens and other players write.
///
/// Links "<a href=target>text</a>" become coloured text whose place is remembered, so that a press can be matched to
/// its link. Placeholders such as "[12]" that the emoji table knows become one square quad, with the emoji's atlas
/// cell in uv1 (inset by a 64th of the cell on each side), and the characters after it close up. Character indexes
/// are UTF-16 units. Every text is laid out in time linear in its length, however malformed. Main thread.
class EmojiText : public host::ui::Text {
public:
    /// Rewrites the links of a changed text, then asks for a rebuild.
    void SetVerticesDirty() override;

    /// The link under a press, or none.
    std::shared_ptr<TextHrefInfo> checkClickHref(const host::ui::PointerEventData& eventData) const;

    /// Null without a font; replaced by every build.
    const std::shared_ptr<EmojiMap>& emojiData() const { return _emojiData; }
    void setEmojiData(std::shared_ptr<EmojiMap> data) { _emojiData = std::move(data); }
    const std::vector<std::shared_ptr<TextHrefInfo>>& hrefInfos() const { return _hrefInfos; }
    const std::string& outputText() const { return _outputText; }
    /// The character quads that the last build folded into emoji squares.
    int foldedQuadCount() const;

    /// The table that every instance uses: the first found on an object that builds a mesh.
    static host::Ref<EmojiTextData>& EmojiData();

    static void describe(base::TypeBuilder<EmojiText>& type);

protected:
    /// The text with its links rewritten; records the links.
    virtual std::string GetOutputText(const std::string& text);
    void OnPopulateMesh(host::ui::VertexHelper& builder) override;
    /// Null, building nothing, without a font.
    std::shared_ptr<EmojiMap> OnPopulateEmojiMesh(host::ui::VertexHelper& builder);

private:
    /// Where a placeholder's square went, and how many character quads it took the place of.
    struct Fold {
        int vertex;
        int quads;
    };
    struct LinkRange {
        std::int32_t startIndex, endIndex;
    };

    void rewriteIfChanged();
    void findPlaceholders(EmojiMap& map);
    void buildPlainMesh(host::ui::VertexHelper& builder, const host::Vec2& offset, float unitsPerPixel);
    void buildEmojiMesh(host::ui::VertexHelper& builder, const EmojiMap& map, float unitsPerPixel);
    void buildHrefBoxes(const host::ui::VertexHelper& builder);

    std::vector<std::shared_ptr<TextHrefInfo>> _hrefInfos;
    std::vector<LinkRange> _rewrittenRanges;  ///< The indexes as the rewrite found them, before any fold.
    std::string _outputText;
    std::string _rewrittenFrom;
    bool _rewritten = false;
    std::shared_ptr<EmojiMap> _emojiData;
    std::vector<Fold> _folds;
    std::u16string _units;
    std::vector<HrefMatch> _matches;
};

/// Fills `matches`, which it empties first, with the link markups in order, as the pattern
/// "<a href=([^>\s]+)>(.*?)</a>" would find them in text where the dot matches anything. Linear in the text's length.
void findHrefs(std::string_view text, std::vector<HrefMatch>& matches);

}  // namespace ovix::extras
