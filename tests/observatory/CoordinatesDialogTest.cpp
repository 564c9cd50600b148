#include "observatory/CoordinatesDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/MathHelpers.h"
#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"
#include "resources/ObservatoryIds.h"

namespace observatory {
namespace {

using namespace resources::observing;
using platform::IdCancel;
using platform::IdNo;
using platform::IdOk;
using platform::IdYes;
using platform::scripted::DialogDriver;
using platform::scripted::ScriptedHost;

constexpr long double HoursToRadians = 2.0L * std::numbers::pi_v<long double> / 24.0L;

struct Typed {
    std::string h, m, s, d, dm, ds;
};

void ScriptTyping(ScriptedHost& host, const Typed& t, int finished = IdYes) {
    host.ScriptDialog("COORDIN", [t](DialogDriver& dialog) {
        dialog.Type(IdRAHours, t.h);
        dialog.Type(IdRAMinutes, t.m);
        dialog.Type(IdRASeconds, t.s);
        dialog.Type(IdDecDegrees, t.d);
        dialog.Type(IdDecMinutes, t.dm);
        dialog.Type(IdDecSeconds, t.ds);
        dialog.Press(IdOk);
    });
    host.AnswerMessage("Input Finished", finished);
}

TEST(CoordinatesDialogTest, ValidPositionsAreTakenInRadians) {
    struct Case {
        Typed typed;
        long double hours, degrees;
    };
    const std::vector<Case> cases = {
        {{"5", "36", "12.8", "-1", "12", "6.9"}, 5.0L + 36 / 60.0L + 12.8L / 3600, -(1.0L + 12 / 60.0L + 6.9L / 3600)},
        {{"", "", "", "", "", ""}, 0.0L, 0.0L},                    // empty fields read as 0
        {{"23", "59", "60", "89", "59", "60"}, 24.0L, 90.0L},      // 60 seconds are accepted
        {{"0", "0", "0", "-0", "30", "0"}, 0.0L, -0.5L},           // "-0" keeps its sign
        {{"0", "0", "0", "0", "30", "0"}, 0.0L, 0.5L},
        {{"12", "0", "0", "-89", "0", "0"}, 12.0L, -89.0L},
        {{"1", "2", ".5", "3", "4", "5."}, 1.0L + 2 / 60.0L + 0.5L / 3600, 3.0L + 4 / 60.0L + 5 / 3600.0L},
    };
    for (const Case& c : cases) {
        ScriptedHost host;
        long double ra = 1.0L;
        long double dec = 1.0L;
        ScriptTyping(host, c.typed);
        EXPECT_TRUE(RunCoordinatesDialog(nullptr, ra, dec)) << c.typed.h << " " << c.typed.d;
        EXPECT_NEAR(ra, c.hours * HoursToRadians, 1e-6L) << c.typed.h << ":" << c.typed.m << ":" << c.typed.s;
        EXPECT_NEAR(dec, foundation::DegToRad(c.degrees), 1e-6L) << c.typed.d << " " << c.typed.dm << " " << c.typed.ds;
        EXPECT_TRUE(host.Messages().size() == 1) << "only the question";
    }
}

TEST(CoordinatesDialogTest, EachInvalidCoordinateHasItsMessageAndTheDialogComesBack) {
    struct Case {
        Typed typed;
        std::vector<std::string> messages;
    };
    const std::string ra = "Right Ascension is Invalid";
    const std::string dec = "Declination is Invalid";
    const std::vector<Case> cases = {
        {{"24", "0", "0", "0", "0", "0"}, {ra}},
        {{"0", "60", "0", "0", "0", "0"}, {ra}},
        {{"0", "0", "60.01", "0", "0", "0"}, {ra}},
        {{"-1", "0", "0", "0", "0", "0"}, {ra}},
        {{"1h", "0", "0", "0", "0", "0"}, {ra}},
        {{"0", "0", "0", "90", "0", "0"}, {dec}},
        {{"0", "0", "0", "-90", "0", "0"}, {dec}},
        {{"0", "0", "0", "0", "60", "0"}, {dec}},
        {{"0", "0", "0", "0", "0", "6x"}, {dec}},
        {{"0", "0", "0", "0", "-1", "0"}, {dec}},
        {{"30", "0", "0", "-95", "0", "0"}, {ra, dec}},  // right ascension first
    };
    for (const Case& c : cases) {
        ScriptedHost host;
        long double targetRA = 0.25L;
        long double targetDec = 0.5L;
        ScriptTyping(host, c.typed);
        for (std::size_t i = 0; i < c.messages.size(); ++i) host.AnswerMessage("Input Error", IdOk);
        std::string shownAgain;
        host.ScriptDialog("COORDIN", [&](DialogDriver& dialog) {
            shownAgain = dialog.Text(IdRAHours) + "|" + dialog.Text(IdDecDegrees);
            dialog.Press(IdCancel);
        });
        EXPECT_FALSE(RunCoordinatesDialog(nullptr, targetRA, targetDec));
        std::vector<std::string> errors;
        for (const auto& m : host.Messages()) {
            if (m.Caption == "Input Error") {
                errors.push_back(m.Text);
                EXPECT_EQ(m.Style, platform::MbOk | platform::MbIconExclamation);
            }
        }
        EXPECT_EQ(errors, c.messages) << c.typed.h << ":" << c.typed.m << ":" << c.typed.s << " " << c.typed.d << " "
                                      << c.typed.dm << " " << c.typed.ds;
        EXPECT_EQ(shownAgain, c.typed.h + "|" + c.typed.d) << "the texts as typed";
        // A valid coordinate is taken even when the other one is refused.
        const bool raRefused = std::find(errors.begin(), errors.end(), ra) != errors.end();
        const bool decRefused = std::find(errors.begin(), errors.end(), dec) != errors.end();
        EXPECT_EQ(targetRA == 0.25L, raRefused);
        EXPECT_EQ(targetDec == 0.5L, decRefused);
        EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
    }
}

TEST(CoordinatesDialogTest, NotFinishedShowsTheTypedTextsAgain) {
    ScriptedHost host;
    long double ra = 0.0L;
    long double dec = 0.0L;
    ScriptTyping(host, {"7", "8", "9", "-10", "11", "12"}, IdNo);
    host.ScriptDialog("COORDIN", [](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IdRAHours), "7");
        EXPECT_EQ(dialog.Text(IdDecDegrees), "-10");
        EXPECT_EQ(dialog.Text(IdDecSeconds), "12");
        dialog.Press(IdOk);
    });
    host.AnswerMessage("Input Finished", IdYes);
    EXPECT_TRUE(RunCoordinatesDialog(nullptr, ra, dec));
    EXPECT_NEAR(dec, foundation::DegToRad(-(10.0L + 11 / 60.0L + 12 / 3600.0L)), 1e-6L);
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

TEST(CoordinatesDialogTest, OpensOnTheTargetWithItsFieldLimits) {
    struct Case {
        long double hours, degrees;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        // The hours come back from radians a hair short: the seconds show 60.00, which reads back as 5:30.
        {5.5L, -0.5L, {"5", "29", "60.00", "-0", "30", "0.0"}},
        {23.999L, 45.99999L, {"23", "59", "56.40", "46", "0", "0.0"}},  // 59.964" would show 60.0: carried
        {3.7912L, 24.105L, {"3", "47", "28.32", "24", "6", "18.0"}},
    };
    for (const Case& c : cases) {
        ScriptedHost host;
        long double ra = c.hours * HoursToRadians;
        long double dec = foundation::DegToRad(c.degrees);
        std::vector<std::string> shown;
        std::vector<int> limits;
        host.ScriptDialog("COORDIN", [&](DialogDriver& dialog) {
            for (int id = IdRAHours; id <= IdDecSeconds; ++id) {
                shown.push_back(dialog.Text(id));
                limits.push_back(dialog.Target().Control(id).Limit);
            }
            dialog.Escape();
        });
        EXPECT_FALSE(RunCoordinatesDialog(nullptr, ra, dec));
        EXPECT_EQ(shown, c.texts) << c.hours << " " << c.degrees;
        EXPECT_EQ(limits, (std::vector<int>{2, 2, 5, 3, 2, 4}));
    }
}

}  // namespace
}  // namespace observatory
