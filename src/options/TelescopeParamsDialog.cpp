#include "options/TelescopeParamsDialog.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "options/ExerciseOptions.h"
#include "foundation/NumberText.h"
#include "options/NumberFields.h"
#include "platform/MessageBox.h"
#include "resources/OptionsDialogIds.h"

namespace options {

namespace {

using app::TelescopeParams;
using resources::ScopeField;

constexpr int NameLimit = static_cast<int>(TelescopeParams::NameSize - 1);
constexpr int SiteLimit = static_cast<int>(TelescopeParams::SiteSize - 1);
constexpr int AvailabilityLimit = 4;
constexpr int CountLimit = 3;
constexpr int FactorLimit = 8;

// The 0.4 m telescope is always there: no request, no allocation, no waiting.
constexpr int AlwaysAvailable = 0;

bool HasAccessFields(int telescope) { return telescope != AlwaysAvailable; }

std::string Decimals2(float value) { return foundation::RealToText(value, 2); }

// A grant is drawn between the two limits: a smallest above the largest would grant more than the
// largest allows.
std::string AllocationRefusal(const TelescopeBlock& params) {
    static constexpr const char* Titles[] = {"0.4m (16\") Telescope", "1m (40\") Telescope", "4m (160\") Telescope"};
    for (std::size_t t = 0; t < params.size(); ++t) {
        const TelescopeParams& p = params[t];
        if (p.MinAlloc > p.MaxAlloc) {
            return std::string(Titles[t]) + ": Min Alloc (" + foundation::IntToText(p.MinAlloc) +
                   ") must not be above Max Alloc (" + foundation::IntToText(p.MaxAlloc) + ").";
        }
    }
    return {};
}

}  // namespace

TelescopeParamsDialog::TelescopeParamsDialog(platform::Window* parent, TelescopeBlock& params)
    : Dialog(parent, "Scope_Params"), params_(params) {}

void TelescopeParamsDialog::SetupDialog() {
    using namespace resources;
    for (int t = 0; t < static_cast<int>(params_.size()); ++t) {
        const TelescopeParams& p = params_[static_cast<std::size_t>(t)];
        SetField(ScopeField(t, ScopeName), p.Name, NameLimit);
        SetField(ScopeField(t, ScopeSite), p.Site, SiteLimit);
        if (HasAccessFields(t)) {
            SetField(ScopeField(t, ScopeAvailability), Decimals2(p.Availability), AvailabilityLimit);
            SetField(ScopeField(t, ScopeMinAlloc), foundation::IntToText(p.MinAlloc), CountLimit);
            SetField(ScopeField(t, ScopeMaxAlloc), foundation::IntToText(p.MaxAlloc), CountLimit);
            SetField(ScopeField(t, ScopeReapplyWait), foundation::IntToText(p.ReapplyWaitMin), CountLimit);
        }
        SetField(ScopeField(t, ScopeScopeFactor), Decimals2(p.ScopeFactor), FactorLimit);
        SetField(ScopeField(t, ScopeFinderFactor), Decimals2(p.FinderFactor), FactorLimit);
    }
}

void TelescopeParamsDialog::OnCommand(int id) {
    if (id == platform::IdOk) {
        TelescopeBlock typed = params_;
        ReadFields(typed);
        if (const std::string refusal = AllocationRefusal(typed); !refusal.empty()) {
            platform::Beep();
            platform::MessageBox(refusal, "Telescope Parameters", platform::MbOk | platform::MbIconExclamation);
            return;
        }
        params_ = typed;
    }
    if (id == platform::IdOk || id == platform::IdCancel) {
        Done = true;
        EndDialog(id);
    }
}

void TelescopeParamsDialog::ReadFields(TelescopeBlock& params) {
    using namespace resources;
    const TelescopeBlock fallbacks = app::DefaultTelescopes();
    for (int t = 0; t < static_cast<int>(params.size()); ++t) {
        TelescopeParams& p = params[static_cast<std::size_t>(t)];
        const TelescopeParams& fallback = fallbacks[static_cast<std::size_t>(t)];
        const auto count = [&](int field, std::uint8_t otherwise) {
            const std::int32_t n = WholeNumber(Field(ScopeField(t, field), CountLimit)).value_or(otherwise);
            return static_cast<std::uint8_t>(std::clamp(n, 1, 255));
        };
        const auto factor = [&](int field, float otherwise) {
            return SingleNumber(Field(ScopeField(t, field), FactorLimit)).value_or(otherwise);
        };
        p.Name = Field(ScopeField(t, ScopeName), NameLimit);
        p.Site = Field(ScopeField(t, ScopeSite), SiteLimit);
        if (HasAccessFields(t)) {
            const std::string typed = Field(ScopeField(t, ScopeAvailability), AvailabilityLimit);
            const float availability = SingleNumber(typed).value_or(fallback.Availability);
            p.Availability = std::clamp(availability, 0.0f, 1.0f);
            p.MinAlloc = count(ScopeMinAlloc, fallback.MinAlloc);
            p.MaxAlloc = count(ScopeMaxAlloc, fallback.MaxAlloc);
            p.ReapplyWaitMin = count(ScopeReapplyWait, fallback.ReapplyWaitMin);
        } else {
            p.Availability = fallback.Availability;
            p.MinAlloc = fallback.MinAlloc;
            p.MaxAlloc = fallback.MaxAlloc;
            p.ReapplyWaitMin = fallback.ReapplyWaitMin;
        }
        p.ScopeFactor = factor(ScopeScopeFactor, fallback.ScopeFactor);
        p.FinderFactor = factor(ScopeFinderFactor, fallback.FinderFactor);
    }
}

void RunTelescopeParams(platform::Window* parent, TelescopeBlock& params) {
    TelescopeParamsDialog dialog(parent, params);
    while (!dialog.Done) dialog.Execute();
}

}  // namespace options
