// Texts from outside as the screens get them: bounded with "…" at a boundary of what the reader sees as one
// character, their control and bidirectional formatting characters written out, names isolated; and, laid
// out as the screens lay out a log, a hostile name no longer mirrors the lines after it.
#include "orvo_ui/src/bridge/view_text.hpp"

#include <gtest/gtest.h>

#include <QFont>
#include <QTextLayout>
#include <string>
#include <vector>

#include "orvo_test_support/src/application.hpp"

namespace orvo_ui::bridge {
namespace {

// Three bytes in UTF-8 but one character against a limit, so a cut text keeps at most limit - 1
// characters of its own.
const std::string ellipsis = "\u2026";

// Builds by characters, not bytes: repeat("ä", 600) is 1200 bytes long and still within the
// message limit, so a limit that counted bytes would fail the cases below.
std::string repeat(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// The two marks come on top of the limit: a name of exactly 100 characters is expected as 102.
std::string isolated(const std::string& text) { return "\u2068" + text + "\u2069"; }

TEST(OutsideText, IsCutToItsKindsLimitAtACharacterBoundary) {
    struct Case {
        const char* name;
        OutsideText kind;
        std::string text;
        std::string shown;
    };
    const std::size_t m = outside_message_limit;
    const std::size_t l = outside_line_limit;
    // With m = 600 these are 598 letters, which leaves one place before the "…". An "e" would take
    // it and push its mark past the cut, so both must go, and so must both halves of a flag.
    const std::string a_before_cut = repeat("a", m - 2);
    // After m - 3 = 597 letters two places are left before the "…". "e" and its mark fill them
    // exactly, but the joined emoji needs three and a written-out "\x1b" four, so those are
    // dropped whole. The literal with \xff is split because the hex escape would otherwise take
    // the "c" and "d" after it as further digits.
    const std::vector<Case> cases = {
        {"empty", OutsideText::message, "", ""},
        {"short", OutsideText::message, "nmcli fehlgeschlagen (Code 10):\nError: kaputt",
         "nmcli fehlgeschlagen (Code 10):\nError: kaputt"},
        {"exactly the limit", OutsideText::message, repeat("a", m), repeat("a", m)},
        {"one more than the limit", OutsideText::message, repeat("a", m + 1), repeat("a", m - 1) + ellipsis},
        {"far more than the limit", OutsideText::line, repeat("x", 5 * 1024 * 1024), repeat("x", l - 1) + ellipsis},
        {"two-byte characters at the limit", OutsideText::message, repeat("ä", m), repeat("ä", m)},
        {"two-byte characters past it", OutsideText::message, repeat("ä", m + 7), repeat("ä", m - 1) + ellipsis},
        {"four-byte characters past it", OutsideText::line, repeat("😀", l + 1), repeat("😀", l - 1) + ellipsis},
        {"a letter and its mark across the cut", OutsideText::message, a_before_cut + "e\u0301zz",
         a_before_cut + ellipsis},
        {"a letter and its mark before the cut", OutsideText::message, repeat("a", m - 3) + "e\u0301zz",
         repeat("a", m - 3) + "e\u0301" + ellipsis},
        {"a flag across the cut", OutsideText::message, a_before_cut + "\U0001F1E9\U0001F1EAzz",
         a_before_cut + ellipsis},
        {"a joined emoji across the cut", OutsideText::message, repeat("a", m - 3) + "👩\u200d🔥zz",
         repeat("a", m - 3) + ellipsis},
        {"a written-out control across the cut", OutsideText::message, repeat("a", m - 3) + "\x1b[31m",
         repeat("a", m - 3) + ellipsis},
        {"bytes that are not UTF-8", OutsideText::message, "ab\xff" "cd\xc3", "ab\uFFFD" "cd\uFFFD"},
        {"a broken sequence counts as one character", OutsideText::message, repeat("\xe2\x82", m + 1),
         repeat("\uFFFD", m - 1) + ellipsis},
        {"a name", OutsideText::name, repeat("N", outside_name_limit + 1),
         isolated(repeat("N", outside_name_limit - 1) + ellipsis)},
        {"a name at its limit", OutsideText::name, repeat("N", outside_name_limit),
         isolated(repeat("N", outside_name_limit))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown_outside(c.text, c.kind), c.shown);
    }
}

TEST(OutsideText, ControlAndBidirectionalCharactersAreWrittenOut) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // The doubled backslash in the expected text stands for a real backslash followed by the code
    // in lower-case hex, so one control becomes six characters, or four in the \x form.
    const std::vector<Case> cases = {
        {"a\u202ab", "a\\u202ab"}, {"a\u202bb", "a\\u202bb"}, {"a\u202cb", "a\\u202cb"},
        {"a\u202db", "a\\u202db"}, {"a\u202eb", "a\\u202eb"}, {"a\u2066b", "a\\u2066b"},
        {"a\u2067b", "a\\u2067b"}, {"a\u2068b", "a\\u2068b"}, {"a\u2069b", "a\\u2069b"},
        {"a\u200eb", "a\\u200eb"}, {"a\u200fb", "a\\u200fb"}, {"a\u061cb", "a\\u061cb"},
        {"git\x1f" "log\x1b[0m\x7f", "git\\x1flog\\x1b[0m\\x7f"},
        // Line breaks and tabs stay; so do letters of either direction and the joiners of emoji.
        {"Zeile 1\n\tZeile 2", "Zeile 1\n\tZeile 2"},
        {"שלום مرحبا 👩\u200d🔥", "שלום مرحبا 👩\u200d🔥"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shown_outside(c.text, OutsideText::line), c.shown);
        // The same text as a name differs only by the outer pair. An isolate that arrived inside
        // the text is still written out, so it cannot close or reopen that pair.
        EXPECT_EQ(shown_outside(c.text, OutsideText::name), isolated(c.shown)) << "a name has no controls of its own";
    }
}

// The positions at which the glyphs of the text's characters are drawn, one per UTF-16 unit, as the screens
// lay out a log (its line feeds are line separators, so the whole log is one paragraph).
std::vector<qreal> drawn_x(const QString& text, int from, int to) {
    QString laid_out = text;
    laid_out.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid_out, QFont());
    layout.beginLayout();
    // createLine returns an invalid line once the whole text has been given lines, which ends the
    // loop.
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    std::vector<qreal> xs;
    // Each position is looked up in its own line, as x starts again with every line. Where text
    // runs right to left, x falls while i grows.
    for (int i = from; i < to; ++i) xs.push_back(layout.lineForTextPosition(i).cursorToX(i));
    return xs;
}

// Demands strictly growing positions: 0, 8, 15 passes, 15, 8, 0 fails at the first step, and two
// equal positions fail too. Fewer than two positions pass, so callers must hand in a real range.
bool left_to_right(const std::vector<qreal>& xs) {
    for (std::size_t i = 1; i < xs.size(); ++i) {
        if (xs[i] <= xs[i - 1]) return false;
    }
    return true;
}

TEST(OutsideText, AHostileNameNeitherMirrorsItselfNorTheLinesAfterIt) {
    // Fonts and text layout need the application object, so it has to exist before drawn_x runs.
    orvo_test::ensure_application();
    const std::string hostile = "\u202eNetzGast";
    const QString later = QStringLiteral("Suche nach Netzen");
    // The raw pass is the counter-check: there both texts must come out mirrored, which proves
    // that drawn_x can see the effect at all. `shown` therefore doubles as the expected result.
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "as it came");
        const std::string name = shown ? shown_outside(hostile, OutsideText::name) : hostile;
        const QString log = QString::fromStdString("Verbinde mit " + name + " …\n") + later;
        // Counted from the end, because the name before it has a different length in each pass.
        // QString sizes are UTF-16 units, as drawn_x expects.
        const int start = static_cast<int>(log.size() - later.size());
        EXPECT_EQ(left_to_right(drawn_x(log, start, static_cast<int>(log.size()))), shown) << "the later line";

        const QString row = QString::fromStdString(name);
        const int n = static_cast<int>(row.indexOf(QLatin1Char('N')));
        EXPECT_EQ(left_to_right(drawn_x(row, n, n + 8)), shown) << "the name in its own row";
    }
}

}  // namespace
}  // namespace orvo_ui::bridge
