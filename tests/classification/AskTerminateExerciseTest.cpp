#include "classification/AskTerminateExercise.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"

namespace classification {
namespace {

using platform::scripted::ProgramExit;
using platform::scripted::ScriptedHost;

TEST(AskTerminateExerciseTest, NoCarriesOnAfterTheFullReport) {
    ScriptedHost host;
    host.AnswerMessage("File Error", platform::IdNo);
    AskTerminateExercise("Cannot Access Spectrum File", "data/A0V.SPC", 2);
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].Text,
              "Cannot Access Spectrum File\r\ndata/A0V.SPC\r\nIOResult = 2: No such file or directory\r\n\r\nTerminate Exercise?");
    EXPECT_EQ(host.Messages()[0].Style, platform::MbYesNo | platform::MbIconExclamation);
}

TEST(AskTerminateExerciseTest, YesEndsTheProgram) {
    ScriptedHost host;
    host.AnswerMessage("File Error", platform::IdYes);
    try {
        AskTerminateExercise("Cannot Access Atlas File", "data/X.ATL", 3);
        FAIL() << "the program went on";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.Code, platform::ExitFileError);
    }
}

TEST(AskTerminateExerciseTest, ASpectrumFileIsReportedForWhyItWasNotRead) {
    spectrometer::Spectrum missing;
    missing.IOResult = 2;
    spectrometer::Spectrum tooLong;
    tooLong.TooLong = true;
    struct Case {
        const spectrometer::Spectrum& spectrum;
        std::string text;
    };
    const std::vector<Case> cases = {
        {missing, "Cannot Access Spectrum File\r\ndata/A0V.SPC\r\nIOResult = 2: No such file or directory\r\n\r\nTerminate Exercise?"},
        {tooLong, "Spectrum File Too Long\r\ndata/A0V.SPC\r\nMore Than 65536 Data Lines\r\n\r\nTerminate Exercise?"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        ScriptedHost host;
        host.AnswerMessage("File Error", platform::IdNo);
        AskTerminateForSpectrum("data/A0V.SPC", c.spectrum);
        ASSERT_EQ(host.Messages().size(), 1u);
        EXPECT_EQ(host.Messages()[0].Text, c.text);
        EXPECT_EQ(host.Messages()[0].Style, platform::MbYesNo | platform::MbIconExclamation);
    }
}

}  // namespace
}  // namespace classification
