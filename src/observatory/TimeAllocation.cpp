/*
 * Decides requests for telescope time by random draws and words the replies. One draw settles
 * whether a request is granted and a second one the number of readings; the text functions draw
 * nothing and just format what they are handed. No state is kept here, so the outcome depends on
 * the telescope's parameters and the caller's generator alone.
 */
#include "observatory/TimeAllocation.h"

#include "options/TelescopeParams.h"
#include "foundation/NumberText.h"

namespace observatory {

bool RequestGranted(const app::TelescopeParams& telescope, foundation::RandomGenerator& random) {
    // With an availability of 0.25 a draw of exactly 0.25 is still granted and 0.26 is refused.
    return !(random.Random() > telescope.Availability);
}

std::int16_t GrantedReadings(const app::TelescopeParams& telescope, foundation::RandomGenerator& random) {
    // The options dialog lets MaxAlloc fall below MinAlloc; that range holds MinAlloc alone.
    const int spread = telescope.MaxAlloc > telescope.MinAlloc ? telescope.MaxAlloc - telescope.MinAlloc : 0;
    // With MinAlloc 12 and MaxAlloc 24 the spread is 12 and the draw adds 0 to 11, giving 12 to 23
    // readings.
    return static_cast<std::int16_t>(telescope.MinAlloc + random.Random(static_cast<std::uint32_t>(spread)));
}

std::string RefusalText(std::uint8_t telescope, const std::string& name, std::int16_t countdownMinutes) {
    const bool large = telescope == 2;
    std::string text = large ? "Due to the extremely high demand for the\r\n" : "Due to the high demand for time on the\r\n";
    text += name + ", your\r\nrequest cannot be granted at this time.\r\n\r\nYou may reapply for time on this\r\n"
            "telescope in " + foundation::IntToText(countdownMinutes);
    const bool one = countdownMinutes == 1;
    if (large) return text + (one ? " minute." : " minutes.");
    return text + (one ? " Minute." : " Minutes.");
}

std::string AwardText(const std::string& name, std::int16_t readings) {
    return "Your request for observing time on the\r\n" + name +
           "\r\nhas been granted.\r\n\r\nYou may use the telescope to record\r\nthe spectra of " +
           foundation::IntToText(readings) + " stars.";
}

std::string ReapplyText(const std::string& name) {
    return "You may reapply for time on the\r\n" + name + "\r\nwhenever you wish.";
}

}  // namespace observatory
