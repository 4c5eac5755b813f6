/*
 * Turns link markup into coloured text, replaces emoji placeholders with square quads and works
 * out the boxes in which a press hits a link. GetOutputText rewrites the text and records which
 * vertices each link will own; OnPopulateMesh builds the mesh from that rewritten text, and
 * buildHrefBoxes then reads the finished mesh back. Positions rest on one UTF-16 unit giving four
 * vertices, so a vertex index is a character index times 4. Emojis fold quads away and break that
 * count, so _folds must be filled before the boxes are built.
 */
#include "extras/ui/emoji_text.h"

#include <algorithm>
#include <array>

#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/scene/scene_object.h"

namespace ovix::extras {
namespace {

using host::ui::UIVertex;
using host::ui::VertexHelper;

constexpr std::string_view hrefOpen = "<a href=";
constexpr std::string_view hrefClose = "</a>";
constexpr std::string_view linkColour = "<color=#00e4ff>";
constexpr std::string_view linkColourEnd = "</color>";

/// The byte length of the blank at `at`, ASCII or Unicode, or 0.
std::size_t blankLength(std::string_view text, std::size_t at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead == ' ' || (lead >= '\t' && lead <= '\r')) return 1;
    // The blanks listed below encode with lead bytes from C2 (U+0085) to E3 (U+3000), so other
    // text is turned away without decoding.
    if (lead < 0xC2 || lead > 0xE3) return 0;
    std::string_view rest = text.substr(at);
    const std::size_t before = rest.size();
    const char32_t code = base::takeCodePoint(rest);
    const bool blank = code == 0x85 || code == 0xA0 || code == 0x1680 || (code >= 0x2000 && code <= 0x200A) ||
                       code == 0x2028 || code == 0x2029 || code == 0x202F || code == 0x205F || code == 0x3000;
    // Taking the code point shortens `rest`, so the difference is its byte length: 3 for U+3000.
    return blank ? before - rest.size() : 0;
}

/// The shared scratch of every rewrite.
std::string& textBuilder() {
    // Kept between rewrites so that its capacity is reused. GetOutputText returns a copy, so the
    // next rewrite cannot change an earlier result.
    static base::Immortal<std::string> builder;
    return *builder;
}

}  // namespace

void findHrefs(std::string_view text, std::vector<HrefMatch>& matches) {
    matches.clear();
    // Both stops are remembered, so that no stretch of text is scanned twice: a target that starts inside the
    // previous one ends where it did, and the first close at or after a point serves every later point before it.
    std::size_t scannedFrom = std::string_view::npos, scannedTo = 0;
    std::size_t close = 0;
    bool closeKnown = false;
    std::size_t search = 0;
    for (std::size_t begin; (begin = text.find(hrefOpen, search)) != std::string_view::npos;) {
        const std::size_t targetBegin = begin + hrefOpen.size();
        std::size_t targetEnd;
        if (scannedFrom != std::string_view::npos && targetBegin >= scannedFrom && targetBegin <= scannedTo) {
            targetEnd = scannedTo;
        } else {
            targetEnd = targetBegin;
            while (targetEnd < text.size() && text[targetEnd] != '>' && blankLength(text, targetEnd) == 0) ++targetEnd;
            scannedFrom = targetBegin;
            scannedTo = targetEnd;
        }
        // Rejects an empty target, one that runs to the end of the text and one cut short by a
        // blank. Moving on by a single byte lets a later opening still match.
        if (targetEnd == targetBegin || targetEnd == text.size() || text[targetEnd] != '>') {
            search = begin + 1;
            continue;
        }
        const std::size_t textBegin = targetEnd + 1;
        if (!closeKnown || (close != std::string_view::npos && close < textBegin)) {
            close = text.find(hrefClose, textBegin);
            closeKnown = true;
        }
        // Later openings lie further right, so none of them could find a close either.
        if (close == std::string_view::npos) return;
        // For "<a href=7>Go</a>" the offsets are 0, 8, 9, 10, 12 and 16.
        matches.push_back({begin, targetBegin, targetEnd, textBegin, close, close + hrefClose.size()});
        // An opening inside the link text is passed over and stays part of that text.
        search = close + hrefClose.size();
    }
}

host::Ref<EmojiTextData>& EmojiText::EmojiData() {
    static base::Immortal<host::Ref<EmojiTextData>> data;
    return *data;
}

void EmojiText::SetVerticesDirty() {
    Text::SetVerticesDirty();
    rewriteIfChanged();
}

void EmojiText::rewriteIfChanged() {
    // The rewrite depends on the text alone, so a rebuild of the same text keeps its link records.
    if (_rewritten && _rewrittenFrom == m_Text) return;
    _outputText = GetOutputText(m_Text);
    _rewrittenFrom = m_Text;
    // Tells a first call from a repeated one: without it, an empty first text would equal the
    // initial _rewrittenFrom and skip the rewrite.
    _rewritten = true;
}

// Copies the stretches between links unchanged and wraps each link text in colour tags. "Hi <a
// href=7>Go</a>" becomes "Hi <color=#00e4ff>Go</color>": 3 + 15 = 18 units come before "Go", so
// its startIndex is 72 and its endIndex is 20 * 4 - 1 = 79.
std::string EmojiText::GetOutputText(const std::string& text) {
    std::string& builder = textBuilder();
    builder.clear();
    _hrefInfos.clear();
    _rewrittenRanges.clear();
    // `units` counts UTF-16 units of the output, while `copied` is a byte offset into the input;
    // the two must not be mixed.
    std::size_t units = 0;
    std::size_t copied = 0;
    const auto append = [&](std::string_view piece) {
        builder += piece;
        units += host::ui::utf16Length(piece);
    };
    findHrefs(text, _matches);
    const std::string_view input = text;
    for (const HrefMatch& match : _matches) {
        append(input.substr(copied, match.begin - copied));
        append(linkColour);
        const std::string_view linkText = input.substr(match.textBegin, match.textEnd - match.textBegin);
        auto info = std::make_shared<TextHrefInfo>();
        info->startIndex = static_cast<std::int32_t>(units * 4);
        info->endIndex = static_cast<std::int32_t>((units + host::ui::utf16Length(linkText)) * 4 - 1);
        info->name = std::string(input.substr(match.targetBegin, match.targetEnd - match.targetBegin));
        // Pushed in step with _hrefInfos, as buildHrefBoxes pairs the two by index. This copy
        // keeps the original numbers when the record's own are adjusted for folds.
        _rewrittenRanges.push_back({info->startIndex, info->endIndex});
        _hrefInfos.push_back(std::move(info));
        append(linkText);
        append(linkColourEnd);
        copied = match.end;
    }
    append(input.substr(copied));
    return builder;
}

void EmojiText::OnPopulateMesh(VertexHelper& builder) {
    rewriteIfChanged();
    // The mesh build reads m_Text, so the rewritten text stands in for it until the build is over.
    // Swapping moves no characters.
    std::swap(m_Text, _outputText);
    try {
        _emojiData = OnPopulateEmojiMesh(builder);
    } catch (...) {
        // Without this a failed build would leave the rewritten text in m_Text, and the next
        // rewrite would take it for the source.
        std::swap(m_Text, _outputText);
        throw;
    }
    std::swap(m_Text, _outputText);
    buildHrefBoxes(builder);
}

// Maps the index of each known placeholder's "[" to its record. In "a[12]b" the bracket is at 1
// and j stops at 4, so the key is "[12]", the length 4, and the scan goes on at 5.
void EmojiText::findPlaceholders(EmojiMap& map) {
    EmojiTextData& table = *EmojiData();
    std::string key;
    const std::size_t size = _units.size();
    for (std::size_t i = 0; i < size;) {
        if (_units[i] != u'[') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < size && _units[j] >= u'0' && _units[j] <= u'9') ++j;
        // In "[[1]" the first bracket has no digit after it, so the scan resumes at index 1 and
        // still finds the second.
        if (j == i + 1 || j == size || _units[j] != u']') {
            // Nothing between here and j can begin a placeholder.
            i = std::max(j, i + 1);
            continue;
        }
        key.assign(1, '[');
        for (std::size_t k = i + 1; k < j; ++k) key += static_cast<char>(_units[k]);
        key += ']';
        if (const std::shared_ptr<EmojiInfo> info = table.getEmojiInfo(key)) {
            // The record is shared between occurrences, but its key fixes the length, so each
            // match writes the same value.
            info->len = static_cast<std::int32_t>(j + 1 - i);
            map[static_cast<int>(i)] = info;
        }
        i = j + 1;
    }
}

// Expects m_Text to hold the rewritten text already, as OnPopulateMesh arranges. The order
// matters: placeholders are found in the same _units that the generator lays out, so their indexes
// fit its vertices.
std::shared_ptr<EmojiMap> EmojiText::OnPopulateEmojiMesh(VertexHelper& builder) {
    // Cleared ahead of the font check, so that a build without a font reports no folded quads.
    _folds.clear();
    if (!font()) {
        builder.Clear();
        return nullptr;
    }
    // While the shared table is unset, each build looks for one on its own object.
    if (!EmojiData()) EmojiData() = sceneObject().getComponent<EmojiTextData>();
    // Reused while nobody else holds the last one, so that a rebuild of plain text allocates nothing.
    std::shared_ptr<EmojiMap> map =
        _emojiData && _emojiData.use_count() == 1 ? std::move(_emojiData) : std::make_shared<EmojiMap>();
    map->clear();
    host::ui::toUtf16(m_Text, _units);
    if (supportRichText() && EmojiData()) findPlaceholders(*map);

    setFontTextureCallback(false);
    populateGenerator(_units);
    const host::Rect& r = rectangle();
    // The alignment point within the rectangle: x -50, width 100 and pivot 0.5 give 0. The offset
    // is how far pixel adjustment moves that point.
    const host::Vec2 reference{r.x + r.width * alignmentPivot().x, r.y + r.height * alignmentPivot().y};
    const host::Vec2 offset = PixelAdjustPoint(reference) - reference;
    const float unitsPerPixel = 1 / pixelsPerUnit();
    builder.Clear();
    // Compares squared length, so 1e-10 stands for an offset of 0.00001. Anything shorter counts
    // as none and takes the emoji path.
    if (offset.x * offset.x + offset.y * offset.y >= 1e-10f)
        buildPlainMesh(builder, offset, unitsPerPixel);
    else
        buildEmojiMesh(builder, *map, unitsPerPixel);
    setFontTextureCallback(true);
    return map;
}

void EmojiText::buildPlainMesh(VertexHelper& builder, const host::Vec2& offset, float unitsPerPixel) {
    // Snapped to whole pixels, placeholders are drawn as the characters they are.
    const std::vector<UIVertex>& verts = cachedTextGenerator().verts();
    std::array<UIVertex, 4> quad;
    // Leaves out the last four vertices: 12 give two quads. Adding to i, not subtracting from the
    // unsigned size, avoids wrapping round when there are fewer than four.
    for (std::size_t i = 0; i + 4 < verts.size(); ++i) {
        quad[i % 4] = verts[i];
        quad[i % 4].position = verts[i].position * unitsPerPixel + host::Vec3(offset, 0);
        if (i % 4 == 3) builder.AddUIVertexQuad(quad);
    }
}

void EmojiText::buildEmojiMesh(VertexHelper& builder, const EmojiMap& map, float unitsPerPixel) {
    const std::vector<UIVertex>& v = cachedTextGenerator().verts();
    const int limit = static_cast<int>(v.size()) - 4;  // the end's vertices are never drawn
    // Characters with drawable vertices: 24 vertices give a limit of 20 and 5 characters.
    const int laidOut = limit / 4;
    const auto at = [&v](int index) -> const UIVertex& { return v[static_cast<std::size_t>(index)]; };
    float lineY = at(3).position.y;
    float shift = 0;    ///< How far the current line closes up behind emojis.
    float pending = 0;  ///< The shift of the next line, left by a placeholder that wrapped.
    const auto lineTest = [&](int first) {
        // y falls from line to line, so a first vertex below the current bottom means a new line.
        // Its shift starts from what a wrapped placeholder left, not from the previous line's
        // total.
        if (at(first).position.y < lineY) {
            lineY = at(first + 3).position.y;
            shift = pending;
            pending = 0;
        }
    };
    std::array<UIVertex, 4> quad;
    for (int i = 0; i < limit;) {
        const int character = i / 4;
        // The map is keyed by character while i counts vertices, so it is asked only at a
        // character's first vertex.
        const auto found = i % 4 == 0 ? map.find(character) : map.end();
        if (found == map.end()) {
            if (i % 4 == 0) lineTest(i);
            UIVertex vertex = at(i);
            // The shift is measured in the generator's own units, so it comes off before scaling.
            vertex.position.x -= shift;
            vertex.position *= unitsPerPixel;
            quad[static_cast<std::size_t>(i % 4)] = vertex;
            if (i % 4 == 3) builder.AddUIVertexQuad(quad);
            ++i;
            continue;
        }

        const EmojiInfo& info = *found->second;
        const int len = std::max(info.len, 1);
        // Only characters that were laid out: the layout may cut the text inside a placeholder.
        const int available = std::min(len, laidOut - character);
        // Taken in reverse, so that slot 0 is the lower left corner and matches cell[0], the low x
        // and y of the atlas cell.
        quad = {at(i + 3), at(i + 2), at(i + 1), at(i)};
        const float glyphWidth = at(i + 1).position.x - at(i).position.x;
        quad[1].position.x += 3 * glyphWidth;
        quad[2].position.x += 3 * glyphWidth;
        const float side = quad[3].position.y - quad[0].position.y;
        // The glyph's height becomes the width, which makes the quad square.
        quad[1].position.x = quad[2].position.x = quad[0].position.x + side;
        // Must come before nextShift is worked out, since a new line replaces the shift it builds
        // on.
        lineTest(i);

        const float firstBottom = at(i + 3).position.y;
        // Walks back to the last placeholder character that is still on the first one's line; k is
        // 0 if only the first is.
        int k = available - 1;
        while (k >= 1 && at((character + k) * 4).position.y < firstBottom) --k;
        // Adds the gap between the placeholder's right edge and the square's. Four characters of
        // 10 from x 0 end at 40; a square of side 20 ends at 20, so what follows moves left by 20.
        const float nextShift = k >= 1 ? shift + (at((character + k) * 4 + 1).position.x - quad[1].position.x) : shift;
        if (k < available - 1) {
            const int wrapped = character + k + 1;
            const int after = character + len;
            // If the wrapped characters fill 0 to 20 on the next line, the text after them starts
            // at 20, and a shift of 20 brings it back to 0.
            if (after * 4 < static_cast<int>(v.size())) pending = at(after * 4).position.x - at(wrapped * 4).position.x;
        }

        // 0.03125 * 0.5 is 1/64, so a cell of size 64 is inset by 1 on each side.
        const float t = info.size * 0.03125f * 0.5f;
        const std::array<host::Vec2, 4> cell{
            host::Vec2{info.x + t, info.y + t}, host::Vec2{info.x + info.size - t, info.y + t},
            host::Vec2{info.x + info.size - t, info.y + info.size - t}, host::Vec2{info.x + t, info.y + info.size - t}};
        for (std::size_t slot = 0; slot < 4; ++slot) {
            quad[slot].position.x -= shift;
            quad[slot].position *= unitsPerPixel;
            quad[slot].uv1 = host::Vec4(cell[slot], 0, 0);
        }
        builder.AddUIVertexQuad(quad);
        // Put off until the square is placed, because the square itself moves only by what was
        // folded before it.
        shift = nextShift;
        // i is an index from before folding, the same numbering as _rewrittenRanges. A full "[12]"
        // becomes one quad and records 3.
        _folds.push_back({i, available - 1});
        // Steps by the full length even if the layout cut the placeholder, which then ends the
        // loop.
        i += len * 4;
    }
}

void EmojiText::buildHrefBoxes(const VertexHelper& builder) {
    const int vertexCount = builder.currentVertCount();
    for (std::size_t link = 0; link < _hrefInfos.size(); ++link) {
        TextHrefInfo& info = *_hrefInfos[link];
        info.boxes.clear();
        if (!font()) continue;
        // The quads that emojis before each end folded away, counted afresh from the rewrite's indexes.
        const LinkRange& range = _rewrittenRanges[link];
        std::int32_t startShift = 0, endShift = 0;
        for (const Fold& fold : _folds) {
            // A placeholder inside the link text, or right at its start, shortens only the end.
            // One "[12]" before the link takes 3 * 4 = 12 from both, so 72 becomes 60.
            if (fold.vertex < range.startIndex) startShift += fold.quads * 4;
            if (fold.vertex < range.endIndex) endShift += fold.quads * 4;
        }
        info.startIndex = range.startIndex - startShift;
        info.endIndex = range.endIndex - endShift;
        // The layout cut the text before this link, so it keeps no boxes.
        if (info.startIndex >= vertexCount) continue;

        UIVertex vertex;
        builder.PopulateUIVertex(vertex, info.startIndex);
        host::Vec2 low(vertex.position), high(vertex.position);
        const auto store = [&] { info.boxes.push_back({low.x, low.y, high.x - low.x, high.y - low.y}); };
        // The vertex at endIndex is left out, but a quad's other three corners already span its
        // box. Empty link text gives an end below the start, so the loop is skipped and the stored
        // box has no area.
        for (int i = info.startIndex; i < info.endIndex && i < vertexCount; ++i) {
            builder.PopulateUIVertex(vertex, i);
            const host::Vec2 point(vertex.position);
            // Vertices normally advance to the right, so one left of the whole box is taken as the
            // start of a new line.
            if (point.x < low.x) {
                store();
                low = high = point;
            } else {
                low = glm::min(low, point);
                high = glm::max(high, point);
            }
        }
        store();
    }
}

int EmojiText::foldedQuadCount() const {
    int quads = 0;
    for (const Fold& fold : _folds) quads += fold.quads;
    return quads;
}

// Tests the boxes of the last build, so nothing is hit before the first one. Where boxes overlap,
// the earlier link wins.
std::shared_ptr<TextHrefInfo> EmojiText::checkClickHref(const host::ui::PointerEventData& eventData) const {
    const host::Vec2 point = screenPointToLocal(eventData.position, eventData.pressEventCamera);
    for (const auto& info : _hrefInfos)
        for (const host::Rect& box : info->boxes)
            if (box.contains(point)) return info;
    return nullptr;
}

void EmojiText::describe(base::TypeBuilder<EmojiText>& type) { type.extends<host::ui::Text>(); }

}  // namespace ovix::extras
