// The star fields list, and the searches the telescope makes in it.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "RecordOrder.h"
#include "observatory/StarFieldList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "SpecFils.dat", [](const std::string& path) {
        observatory::StarFieldList list;
        list.LoadFieldList(path);
        fuzz::Require(list.Loaded, "an existing file loads");
        fuzz::RequireInOrder(list);
        for (std::int16_t i = 0; i < list.Count() && i < 100; ++i) {
            const observatory::StarField* field = list.FieldAt(i);
            fuzz::Require(field != nullptr, "every field is found by its number");
            fuzz::Require(field->FileName.size() <= observatory::FieldFileNameLength, "file names are cut");
            fuzz::Require(field->Title.size() <= observatory::FieldTitleLength, "titles are cut");
        }
        list.NearestField(3.0L, 20.0L);
        list.NearestField(23.99L, -89.0L);
    });
    return 0;
}
