#include "form/layout.h"

#include <gtest/gtest.h>

#include "form/look.h"

namespace {

using form::Control;
using form::Rect;
using Layout = std::array<Rect, form::kControlCount>;

Rect At(const Layout& layout, Control c) { return layout[static_cast<std::size_t>(c)]; }

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// The room that a frame of this size leaves its controls at `dpi`: the
// borders and the caption of the system's standard frame.
Rect ClientOf(int width, int height, int dpi) {
    return {0, 0, width - form::ScaledToDpi(16, dpi), height - form::ScaledToDpi(31, dpi)};
}

// Every control inside the window and clear of every other; "loading.."
// takes its text's size and only stands where the lists are not shown.
void ExpectEverythingShown(const Layout& layout, const Rect& client) {
    for (int i = 0; i < form::kControlCount; ++i) {
        const auto c = static_cast<Control>(i);
        SCOPED_TRACE(i);
        const Rect r = At(layout, c);
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.left + r.width, client.width);
        EXPECT_LE(r.top + r.height, client.height);
        EXPECT_GT(r.width, 0);
        EXPECT_GT(r.height, 0);
        if (form::SizedToItsText(c)) continue;
        for (int j = i + 1; j < form::kControlCount; ++j) {
            if (form::SizedToItsText(static_cast<Control>(j))) continue;
            EXPECT_FALSE(Overlap(r, At(layout, static_cast<Control>(j)))) << "and " << j;
        }
    }
}

TEST(Layout, AtTheFirstSizeEveryControlIsShownAndEachFilterRowStandsAboveItsList) {
    const Layout layout = form::LayoutFor(form::kFirstWindow.width, form::kFirstWindow.height);
    ExpectEverythingShown(layout,
                          ClientOf(form::kFirstWindow.width, form::kFirstWindow.height, 96));
    for (auto [above, list] : {std::pair{Control::ItemFilter, Control::ListBox1},
                               std::pair{Control::TypeChoice, Control::ListBox1},
                               std::pair{Control::SortChoice, Control::ListBox1},
                               std::pair{Control::ModifierFilter, Control::ListBox3},
                               std::pair{Control::OnlyAllowedBox, Control::ListBox3}}) {
        const Rect a = At(layout, above);
        const Rect l = At(layout, list);
        EXPECT_LE(a.top + a.height, l.top);
        EXPECT_GE(a.left, l.left);
        EXPECT_LE(a.left + a.width, l.left + l.width);
    }
    // The sort choice stands beside the type choice.
    EXPECT_EQ(At(layout, Control::SortChoice).top, At(layout, Control::TypeChoice).top);
    // The slot list holds a number and some eight Chinese characters of the
    // list font; the facts line has room for two lines of the form's font.
    EXPECT_GE(At(layout, Control::ListBox2).width,
              8 * form::FaceOf(form::Font::List).pixelHeight + 50);
    EXPECT_GE(At(layout, Control::FactsLine).height,
              3 * form::FaceOf(form::Font::Form).pixelHeight);
}

TEST(Layout, AtAnotherDpiTheFirstSizeIsTheDrawnLayoutScaled) {
    const Layout drawn = form::LayoutFor(form::kFirstWindow.width, form::kFirstWindow.height);
    for (int dpi : {120, 144, 192}) {
        SCOPED_TRACE(dpi);
        const Rect first = form::ScaledToDpi(form::kFirstWindow, dpi);
        const Layout scaled = form::LayoutFor(first.width, first.height, dpi);
        for (int c = 0; c < form::kControlCount; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(At(scaled, static_cast<Control>(c)),
                      form::ScaledToDpi(At(drawn, static_cast<Control>(c)), dpi));
        }
    }
}

// The room beyond the first size, and below it, is in pixels at any DPI: the
// lists take all of it, not a scaled share.
TEST(Layout, TheListsGrowAndShrinkWithTheWindowAndTheRestKeepsBesideThem) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const Rect size = form::ScaledToDpi(form::kFirstWindow, dpi);
        const Layout first = form::LayoutFor(size.width, size.height, dpi);
        const Rect smallest = form::SmallestWindow(dpi);
        for (const auto& [dx, dy] :
             {std::pair{500, 300}, std::pair{0, smallest.height - size.height}}) {
            SCOPED_TRACE(dy);
            const Layout other = form::LayoutFor(size.width + dx, size.height + dy, dpi);
            ExpectEverythingShown(other, ClientOf(size.width + dx, size.height + dy, dpi));
            int widths = 0;
            for (Control list : {Control::ListBox1, Control::ListBox2, Control::ListBox3}) {
                EXPECT_EQ(At(other, list).height, At(first, list).height + dy);
                widths += At(other, list).width - At(first, list).width;
            }
            EXPECT_EQ(widths, dx);
            for (Control moved : {Control::Button1, Control::Button2, Control::Button3}) {
                EXPECT_EQ(At(other, moved).left, At(first, moved).left + dx);
                EXPECT_EQ(At(other, moved).top, At(first, moved).top + dy);
            }
            EXPECT_EQ(At(other, Control::FactsLine).top, At(first, Control::FactsLine).top + dy);
            EXPECT_EQ(At(other, Control::FactsLine).width,
                      At(first, Control::FactsLine).width + dx);
        }
        // Below the smallest size it lays out as the smallest.
        EXPECT_EQ(form::LayoutFor(300, 200, dpi),
                  form::LayoutFor(smallest.width, smallest.height, dpi));
    }
}

// The laptop screens that players have, with a task bar of 40 pixels: the
// first window fits inside the work area, every control in it shown, and a
// maximised one (as large as the work area) too.
TEST(Layout, TheFirstWindowFitsTheWorkAreaOfCommonScreensAtTheirScale) {
    const struct {
        int width, height, dpi;
    } screens[] = {
        {1366, 768, 96},  {1366, 768, 120},  {1366, 768, 144},
        {1280, 720, 120}, {1920, 1080, 192}, {1920, 1080, 96},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << " at " << s.dpi);
        const int taskBar = form::ScaledToDpi(40, s.dpi);
        const Rect work = {0, 0, s.width, s.height - taskBar};
        const Rect first = form::FirstWindowOn(work, s.dpi);
        EXPECT_GE(first.left, 0);
        EXPECT_GE(first.top, 0);
        EXPECT_LE(first.left + first.width, work.width);
        EXPECT_LE(first.top + first.height, work.height);
        const Rect smallest = form::SmallestWindowOn(work, s.dpi);
        EXPECT_LE(smallest.height, first.height);
        for (const Rect& frame : {first, Rect{0, 0, work.width, work.height}, smallest}) {
            ExpectEverythingShown(form::LayoutFor(frame.width, frame.height, s.dpi),
                                  ClientOf(frame.width, frame.height, s.dpi));
        }
    }
    // Where the screen holds it, the first window is as drawn, scaled.
    EXPECT_EQ(form::FirstWindowOn({0, 0, 2560, 1600}, 144),
              form::ScaledToDpi(form::kFirstWindow, 144));
}

TEST(Layout, TheWindowIsMovedInsideTheScreenWhereItFits) {
    const struct {
        Rect window;
        Rect available;
        Rect placed;
    } cases[] = {
        {{209, 179, 783, 564}, {0, 0, 1920, 1040}, {209, 179, 783, 564}},
        // 1280x800 at 125 %: 1024x640 with a task bar.
        {{209, 179, 783, 564}, {0, 0, 1024, 610}, {209, 46, 783, 564}},
        {{900, 179, 783, 564}, {0, 0, 1024, 768}, {241, 179, 783, 564}},
        // Larger than the screen: its top left corner stays on it.
        {{209, 179, 783, 564}, {0, 0, 640, 480}, {0, 0, 783, 564}},
    };
    for (const auto& c : cases) EXPECT_EQ(form::FitOnScreen(c.window, c.available), c.placed);
}

}  // namespace
