// A field's star file, and the nearest-star search of the telescope.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "RecordOrder.h"
#include "foundation/RandomGenerator.h"
#include "observatory/StarList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "FIELD.STR", [](const std::string& path) {
        foundation::RandomGenerator random;
        observatory::StarList list;
        list.LoadStars(path, random);
        fuzz::Require(list.Loaded, "an existing file loads");
        fuzz::RequireInOrder(list);
        for (const observatory::StarRecord* star = list.Next(); star != nullptr; star = list.Next()) {
            fuzz::Require(star->Name.size() <= observatory::StarNameLength, "names are cut");
            fuzz::Require(star->Label.size() <= observatory::StarLabelLength, "labels are cut");
        }
        list.NearestStar(4.4L, 16.0L, 1.0L);
        list.NearestStar(0.0L, 90.0L, 360.0L);
    });
    return 0;
}
