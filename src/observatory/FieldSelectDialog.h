#pragma once

#include <cstdint>
#include <string>

#include "platform/Dialog.h"

namespace platform {
class Window;
}

namespace observatory {

class StarFieldList;
struct StarField;

// One line of the field list: the title padded to 20 characters, then "(", the centre's hours and
// minutes and its degrees and minutes, and "')".
std::string FieldLine(const StarField& field);

// "FIELD_SELECT": the star fields with their centres. OK (or a double click on a line) gives the
// number of the chosen field, -1 when none is chosen.
class FieldSelectDialog : public platform::Dialog {
public:
    FieldSelectDialog(platform::Window* parent, StarFieldList& fields, std::int16_t& selection);

    void SetupDialog() override;
    void OnCommand(int id) override;
    void OnNotify(int id, platform::Notification what) override;

    bool Confirmed = false;

private:
    std::int16_t& Selection;
    StarFieldList& FieldList;
};

// Runs the dialog once; true when a choice was confirmed.
bool RunFieldSelect(platform::Window* parent, StarFieldList& fields, std::int16_t& selection);

}  // namespace observatory
