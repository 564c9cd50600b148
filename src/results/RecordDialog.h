#pragma once

#include "platform/Dialog.h"
#include "results/ClassificationRecord.h"

namespace platform {
class Window;
}

namespace results {

// "SP_CLASS": one record's object, magnitude, assigned type and remarks. OK takes the fields back
// into the record (a magnitude that is no number becomes NoMagnitude); Cancel leaves it.
class RecordDialog : public platform::Dialog {
public:
    RecordDialog(platform::Window* parent, ClassificationRecord& record);

    void SetupDialog() override;
    void OnCommand(int id) override;

    bool Accepted = false;

private:
    ClassificationRecord& record_;
};

}  // namespace results
