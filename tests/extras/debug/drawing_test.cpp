#include "extras/debug/drawing.h"

#include "host/ui/immediate_gui.h"
#include "support/host_test.h"

namespace ovix::extras {
namespace {

using LineDrawing = support::HostTest;

host::Vec2 onScreen(const host::gui::DrawnTexture& drawn, const host::Vec2& point) {
    return host::Vec2(drawn.matrix * host::Vec4(point, 0, 1));
}

TEST_F(LineDrawing, MapsTheUnitTexelOntoTheLineAndRestoresTheGui) {
    host::gui::beginPass();
    host::gui::setColor(host::colors::red);
    const struct { host::Vec2 a, b; } cases[] = {{{0, 0}, {0, 10}}, {{5, 5}, {25, 5}}, {{10, 20}, {16, 12}}};
    for (const auto& c : cases) {
        Drawing::DrawLine(c.a, c.b, host::colors::green, 3);
        const host::gui::DrawnTexture& drawn = host::gui::drawnTextures().back();
        EXPECT_EQ(drawn.color, host::colors::green);
        // The texel's width becomes the line: as long as it, and turned its way.
        const host::Vec2 start = onScreen(drawn, {c.a.x, c.a.y + 0.5f});
        const host::Vec2 end = onScreen(drawn, {c.a.x + 1, c.a.y + 0.5f});
        EXPECT_NEAR(glm::distance(start, end), glm::distance(c.a, c.b), 1e-4f);
        EXPECT_NEAR(glm::dot(glm::normalize(end - start), glm::normalize(c.b - c.a)), 1, 1e-5f);
        EXPECT_EQ(host::gui::color(), host::colors::red);
        EXPECT_EQ(host::gui::matrix(), host::Mat4(1));
    }
    Drawing::DrawLine(host::Rect{0, 0, 4, 0});
    EXPECT_EQ(host::gui::drawnTextures().back().color, host::gui::contentColor());
}

TEST_F(LineDrawing, ButtonsTakeTheClicksThatFallInThem) {
    host::gui::beginPass();
    host::gui::click({20, 20});
    EXPECT_FALSE(host::gui::button({100, 100, 10, 10}, "far"));
    EXPECT_TRUE(host::gui::button({10, 10, 100, 30}, "Reporter"));
    EXPECT_FALSE(host::gui::button({10, 10, 100, 30}, "again"));
}

}  // namespace
}  // namespace ovix::extras
