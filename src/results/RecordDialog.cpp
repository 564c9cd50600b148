/*
 * Copies a record into edit fields and, on OK, builds a new one from them through MakeRecord; the
 * record is held by reference, so the caller's variable must outlive the dialog.
 */
#include "results/RecordDialog.h"

#include "platform/MessageBox.h"
#include "resources/ResultsDialogs.h"

namespace results {

namespace {

using namespace resources;

constexpr int MagnitudeLength = 10;

int Limit(std::size_t length) { return static_cast<int>(length); }

}  // namespace

RecordDialog::RecordDialog(platform::Window* parent, ClassificationRecord& record)
    : platform::Dialog(parent, "SP_CLASS"), record_(record) {}

void RecordDialog::SetupDialog() {
    SetField(RecordObjectField, record_.ObjectName, Limit(ObjectNameLength));
    // An unknown magnitude shows as an empty field, which OK reads back as NoMagnitude; a known
    // one comes back with two decimals.
    SetField(RecordMagnitudeField, MagnitudeText(record_.VMag), MagnitudeLength);
    SetField(RecordTypeField, record_.SpectralType, Limit(SpectralTypeLength));
    SetField(RecordRemarksField, record_.Remarks, Limit(RemarksLength));
}

void RecordDialog::OnCommand(int id) {
    if (id == platform::IdOk) {
        record_ = MakeRecord(Field(RecordObjectField, Limit(ObjectNameLength)),
                             MagnitudeFromText(Field(RecordMagnitudeField, MagnitudeLength)),
                             Field(RecordTypeField, Limit(SpectralTypeLength)),
                             Field(RecordRemarksField, Limit(RemarksLength)));
        Accepted = true;
    } else if (id == platform::IdCancel) {
        Accepted = false;
    }
    // Comes last so that the record and Accepted are settled before the base class acts on the
    // command.
    platform::Dialog::OnCommand(id);
}

}  // namespace results
