/*
 * Turns the exercise options into the fixed-size record of the options file and back, and supplies
 * the values of a new file. VisitStoredFields walks the fields in file order and hands each to an
 * Io object: with FieldWriter the walk is Serialize, with FieldReader it is Deserialize, so the
 * two directions cannot drift apart. The position held by the reader or writer is all that links
 * one field to the next, so each field has to move it by its full size. EffectiveBaseMagnitude
 * stays outside the record and is set from BaseMagnitude after the defaults and after a load.
 */
#include "options/ExerciseOptions.h"

#include <algorithm>
#include <bit>
#include <type_traits>

#include "foundation/FixedText.h"

namespace app {
namespace {

// sizeof(T) decides how many bytes Number moves, so a wider bool or float would shift every field
// after it.
static_assert(sizeof(bool) == 1 && sizeof(float) == 4, "the file's fields are one-byte booleans and 4-byte singles");

// Gives the value's bit pattern in the low bytes. A negative integer goes through the unsigned
// type of its own width, so an int8_t of -5 becomes 0xFB and not 0xFFFFFFFB.
template <class T>
std::uint32_t ToBits(T value) {
    if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<std::uint32_t>(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? 1u : 0u;
    } else {
        return static_cast<std::make_unsigned_t<T>>(value);
    }
}

template <class T>
T FromBits(std::uint32_t bits) {
    if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<float>(bits);
    } else if constexpr (std::is_same_v<T, bool>) {
        return bits != 0;
    } else {
        // The way back from ToBits, sign included: 0xFB read as an int8_t is -5 again.
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
    }
}

// Writes the fields in file order, little-endian.
class FieldWriter {
public:
    explicit FieldWriter(OptionsBytes& bytes) : bytes_(bytes) {}

    void Text(const std::string& text, std::size_t size) {
        // At least one byte is left for the NUL: "0.87" in a 13-byte field gives 4 characters and
        // 9 zeros, a 20-character text gives 12 characters and one zero.
        const std::size_t length = std::min(text.size(), size - 1);
        std::copy_n(text.begin(), length, bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
        std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_ + length), size - length, 0);
        position_ += size;
    }

    template <class T>
    void Number(const T& value) {
        const std::uint32_t bits = ToBits(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            // Shifting rather than copying memory gives the same file whatever the byte order of
            // the host: an int16_t of 300, 0x012C, is stored as 2C 01.
            bytes_[position_++] = static_cast<std::uint8_t>(bits >> (8 * i));
        }
    }

private:
    OptionsBytes& bytes_;
    std::size_t position_ = 0;
};

// Reads the fields in file order, little-endian.
class FieldReader {
public:
    explicit FieldReader(const OptionsBytes& bytes) : bytes_(bytes) {}

    void Text(std::string& text, std::size_t size) {
        const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(position_);
        const auto last = first + static_cast<std::ptrdiff_t>(size);
        const auto end = std::find(first, last, std::uint8_t{0});
        text = foundation::CutText(std::string(first, end), size - 1);
        // Moves on by the full field size and not by the length of the text, so the next field is
        // read from its own start.
        position_ += size;
    }

    template <class T>
    void Number(T& value) {
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bits |= std::uint32_t{bytes_[position_++]} << (8 * i);
        }
        value = FromBits<T>(bits);
    }

private:
    const OptionsBytes& bytes_;
    std::size_t position_ = 0;
};

// The one list of the stored fields, in file order, for both directions.
template <class Telescope, class Io>
void VisitTelescope(Telescope& telescope, Io& io) {
    io.Text(telescope.Site, TelescopeParams::SiteSize);
    io.Text(telescope.Name, TelescopeParams::NameSize);
    io.Number(telescope.Availability);
    io.Number(telescope.MinAlloc);
    io.Number(telescope.MaxAlloc);
    io.Number(telescope.ReapplyWaitMin);
    io.Number(telescope.FinderFactor);
    io.Number(telescope.ScopeFactor);
}

// Options is deduced as const for Serialize and as non-const for Deserialize, so one list serves
// both. Adding, removing or moving a line changes the file layout, and the sizes have to add up to
// OptionsFileSize, because the reader and the writer check no bounds.
template <class Options, class Io>
void VisitStoredFields(Options& options, Io& io) {
    io.Text(options.Version, VersionSize);
    io.Text(options.DataDirectory, PathSize);
    io.Text(options.LogoBitmap256, FileNameSize);
    io.Text(options.LogoBitmap16, FileNameSize);
    io.Text(options.TitleBitmap256, FileNameSize);
    io.Text(options.TitleBitmap16, FileNameSize);
    io.Text(options.StarFieldsList, FileNameSize);
    io.Text(options.HelpFile, FileNameSize);
    io.Text(options.MainHelpList, FileNameSize);
    io.Text(options.UserHelpFile, FileNameSize);
    io.Text(options.ReminderFile, FileNameSize);
    io.Text(options.SpreadsheetProgram, PathSize);
    io.Text(options.LogFile, PathSize);
    for (auto& word : options.PasswordCode) io.Number(word);
    io.Number(options.PasswordLength);
    io.Text(options.TableNumber, TableNumberSize);
    io.Number(options.UtOffsetHours);
    io.Number(options.BaseMagnitude);
    io.Number(options.LoginRequired);
    io.Number(options.SmallHelpFont);
    io.Number(options.RestrictTelescopeAccess);
    for (auto& telescope : options.Telescopes) VisitTelescope(telescope, io);
    io.Text(options.SpectraIndexList, FileNameSize);
    io.Text(options.AtlasFilesList, FileNameSize);
    io.Text(options.SpectralLineList, FileNameSize);
    io.Text(options.UnknownsList, FileNameSize);
    io.Text(options.ClassifyHelpList, FileNameSize);
    io.Number(options.TimerWaitMs);
    io.Number(options.SkyMagnitude);
    io.Number(options.WavelengthStart);
    io.Number(options.WavelengthEnd);
    io.Number(options.BasePhotonCount);
    io.Number(options.DifferenceOption);
    io.Number(options.LineTableOption);
    io.Number(options.RestrictFileAccess);
    io.Number(options.ShowMagnitudes);
}

}  // namespace

void ExerciseOptions::SetDefaults(const std::string& version, const std::string& defaultPassword) {
    Version = foundation::CutText(version, VersionSize - 1);
    DataDirectory = "";
    LogoBitmap256 = "ORVELogo.bmp";
    LogoBitmap16 = "ORVELg16.bmp";
    TitleBitmap256 = "SpecLab.bmp";
    TitleBitmap16 = "SpecL16.bmp";
    StarFieldsList = "SpecFils.dat";
    HelpFile = "ORVEHelp.hlp";
    MainHelpList = "SpecHlp.lst";
    UserHelpFile = "";
    ReminderFile = "Reminder.spc";
    SpreadsheetProgram = "";
    LogFile = "ORVELog.log";
    // The options hold the password only as its encoded words and its length.
    const EncodedPassword password = EncodePassword(defaultPassword);
    PasswordCode = password.Code;
    PasswordLength = password.Length;
    TableNumber = "";
    UtOffsetHours = 5;
    BaseMagnitude = 9.0f;
    LoginRequired = true;
    SmallHelpFont = true;
    RestrictTelescopeAccess = true;
    Telescopes = DefaultTelescopes();
    SpectraIndexList = "JSpec.spi";
    AtlasFilesList = "Atlas2.lst";
    SpectralLineList = "SpecLns.lnl";
    UnknownsList = "Classify.lst";
    ClassifyHelpList = "ClassHlp.lst";
    TimerWaitMs = 1;
    SkyMagnitude = 19.0f;
    WavelengthStart = 3900.0f;
    WavelengthEnd = 4500.0f;
    BasePhotonCount = 50;
    DifferenceOption = true;
    LineTableOption = true;
    RestrictFileAccess = true;
    ShowMagnitudes = true;
    EffectiveBaseMagnitude = BaseMagnitude;
}

std::array<TelescopeParams, 3> DefaultTelescopes() {
    // Each row is filled by position, in the member order of TelescopeParams, so exchanging two
    // whole numbers of a row would compile without complaint.
    return {{
        {"Halvern College Observatory", "0.4m (16\") Telescope", 1.0f, 255, 255, 0, 0.0f, 0.0f},
        {"Tarsel Nat'l. Obs. - Arizona", "TRNO 0.9m (36\") Telescope", 0.5f, 12, 24, 10, 1.0f, 2.0f},
        {"Tarsel Nat'l. Obs. - Arizona", "TRNO 4m (158\") Verrick Telescope", 0.25f, 8, 16, 15, 2.0f, 5.0f},
    }};
}

OptionsBytes ExerciseOptions::Serialize() const {
    OptionsBytes bytes{};
    FieldWriter writer(bytes);
    VisitStoredFields(*this, writer);
    return bytes;
}

void ExerciseOptions::Deserialize(const OptionsBytes& bytes) {
    FieldReader reader(bytes);
    VisitStoredFields(*this, reader);
    EffectiveBaseMagnitude = BaseMagnitude;
}

std::string StoredVersion(const OptionsBytes& bytes) {
    std::string version;
    // Works because Version is the first field of the record; OptionsStore::Load relies on this
    // when it has read no more than the first 13 bytes.
    FieldReader(bytes).Text(version, VersionSize);
    return version;
}

}  // namespace app
