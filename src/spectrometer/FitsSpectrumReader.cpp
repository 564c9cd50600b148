#include "spectrometer/FitsSpectrumReader.h"

#include <fitsio.h>

#include <cmath>
#include <limits>
#include <memory>

#include "foundation/FileNames.h"
#include "foundation/TextCase.h"
#include "spectrometer/FitsAxis.h"

namespace spectrometer {
namespace {

constexpr double Missing = std::numeric_limits<double>::quiet_NaN();

struct FitsCloser {
    void operator()(fitsfile* file) const {
        int status = 0;
        fits_close_file(file, &status);
    }
};
using FitsFile = std::unique_ptr<fitsfile, FitsCloser>;

std::string StatusText(int status) {
    char text[FLEN_STATUS] = {};
    fits_get_errstatus(status, text);
    fits_clear_errmsg();
    return text;
}

std::optional<double> RealKey(fitsfile* file, const char* name) {
    int status = 0;
    double value = 0.0;
    if (fits_read_key(file, TDOUBLE, name, &value, nullptr, &status) != 0) return std::nullopt;
    return value;
}

std::optional<std::int64_t> IntKey(fitsfile* file, const char* name) {
    int status = 0;
    LONGLONG value = 0;
    if (fits_read_key(file, TLONGLONG, name, &value, nullptr, &status) != 0) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

std::optional<std::string> TextKey(fitsfile* file, const char* name) {
    int status = 0;
    char value[FLEN_VALUE] = {};
    if (fits_read_key(file, TSTRING, name, value, nullptr, &status) != 0) return std::nullopt;
    std::string text(value);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::optional<bool> LogicalKey(fitsfile* file, const char* name) {
    int status = 0;
    int value = 0;
    if (fits_read_key(file, TLOGICAL, name, &value, nullptr, &status) != 0) return std::nullopt;
    return value != 0;
}

// What a header says of the medium, where it says anything.
std::optional<bool> DeclaredVacuum(fitsfile* file) {
    if (const auto medium = TextKey(file, "AIRORVAC")) {
        if (foundation::EqualsIgnoringCase(*medium, "air")) return false;
        if (foundation::EqualsIgnoringCase(*medium, "vac") || foundation::EqualsIgnoringCase(*medium, "vacuum")) return true;
    }
    return LogicalKey(file, "VACUUM");
}

std::string ObjectName(fitsfile* file) {
    for (const char* key : {"OBJECT", "TARGETID", "OBJNAME"}) {
        if (const auto name = TextKey(file, key); name && !name->empty()) return *name;
    }
    return "";
}

MeasuredSpectrumRead Refused(std::string problem) { return {std::nullopt, std::move(problem)}; }

MeasuredSpectrumRead ReadImage(fitsfile* file, int dimensions, const long (&sizes)[2]) {
    if (dimensions == 2 && sizes[1] != 1) {
        return Refused("its image is two-dimensional (" + std::to_string(sizes[0]) + " x " + std::to_string(sizes[1]) +
                       " pixels); only 1-D spectra can be read");
    }
    AxisKeywords keys;
    keys.Length = sizes[0];
    keys.Crval = RealKey(file, "CRVAL1");
    keys.Cdelt = RealKey(file, "CDELT1");
    keys.Cd = RealKey(file, "CD1_1");
    keys.Crpix = RealKey(file, "CRPIX1");
    keys.Ctype = TextKey(file, "CTYPE1");
    keys.Cunit = TextKey(file, "CUNIT1");
    keys.DcFlag = IntKey(file, "DC-FLAG");
    AxisWavelengths axis = WavelengthAxis(keys);
    if (!axis.Problem.empty()) return Refused(std::move(axis.Problem));

    MeasuredSpectrum spectrum;
    spectrum.Flux.assign(axis.Wavelength.size(), 0.0);
    int status = 0;
    long first[2] = {1, 1};
    double nothing = Missing;
    int anyNull = 0;
    if (fits_read_pix(file, TDOUBLE, first, static_cast<LONGLONG>(spectrum.Flux.size()), &nothing, spectrum.Flux.data(),
                      &anyNull, &status) != 0) {
        return Refused("its image cannot be read (" + StatusText(status) + ")");
    }
    spectrum.Wavelength = std::move(axis.Wavelength);
    spectrum.Vacuum = DeclaredVacuum(file).value_or(axis.Vacuum);
    spectrum.Object = ObjectName(file);
    return {std::move(spectrum), ""};
}

std::optional<std::vector<double>> ReadColumn(fitsfile* file, int column, LONGLONG rows, std::string& problem) {
    int status = 0;
    int type = 0;
    long repeat = 0, width = 0;
    fits_get_coltype(file, column + 1, &type, &repeat, &width, &status);
    if (status != 0 || type == TSTRING || type == TLOGICAL || type == TBIT) {
        problem = "its table's column " + std::to_string(column + 1) + " holds no numbers";
        return std::nullopt;
    }
    if (repeat != 1) {
        problem = "its table's column " + std::to_string(column + 1) + " holds " + std::to_string(repeat) +
                  " values a row; one a row is read";
        return std::nullopt;
    }
    std::vector<double> values(static_cast<std::size_t>(rows));
    double nothing = Missing;
    int anyNull = 0;
    if (fits_read_col(file, TDOUBLE, column + 1, 1, 1, rows, &nothing, values.data(), &anyNull, &status) != 0) {
        problem = "its table cannot be read (" + StatusText(status) + ")";
        return std::nullopt;
    }
    return values;
}

MeasuredSpectrumRead ReadTable(fitsfile* file, const std::string& primaryObject, std::optional<bool> primaryVacuum) {
    int status = 0;
    int columnCount = 0;
    LONGLONG rows = 0;
    fits_get_num_cols(file, &columnCount, &status);
    fits_get_num_rowsll(file, &rows, &status);
    if (status != 0) return Refused("its table cannot be read (" + StatusText(status) + ")");
    std::vector<TableColumn> columns;
    for (int i = 1; i <= columnCount; ++i) {
        const std::string number = std::to_string(i);
        columns.push_back({TextKey(file, ("TTYPE" + number).c_str()).value_or(""),
                           TextKey(file, ("TUNIT" + number).c_str()).value_or("")});
    }
    const ColumnChoice choice = ChooseColumns(columns);
    if (!choice.Problem.empty()) return Refused(choice.Problem);
    if (rows < 2) return Refused("its table has " + std::to_string(rows) + " rows; a spectrum needs at least two");
    if (rows > 50'000'000) return Refused("its table has " + std::to_string(rows) + " rows, more than a spectrum can have");

    std::string problem;
    auto wavelength = ReadColumn(file, choice.Wavelength, rows, problem);
    auto flux = wavelength ? ReadColumn(file, choice.Flux, rows, problem) : std::nullopt;
    if (!wavelength || !flux) return Refused(problem);
    MeasuredSpectrum spectrum;
    for (double& w : *wavelength) w = choice.LogWavelength ? std::pow(10.0, w) : w * choice.AngstromsPer;
    if (choice.InverseVariance >= 0) {
        if (auto weight = ReadColumn(file, choice.InverseVariance, rows, problem)) {
            for (std::size_t i = 0; i < flux->size(); ++i) {
                if (!((*weight)[i] > 0.0)) (*flux)[i] = Missing;
            }
        }
    }
    if (choice.Resolution >= 0) {
        if (auto fwhm = ReadColumn(file, choice.Resolution, rows, problem)) spectrum.SampleFwhm = std::move(*fwhm);
    }
    spectrum.Wavelength = std::move(*wavelength);
    spectrum.Flux = std::move(*flux);
    spectrum.Vacuum = DeclaredVacuum(file).value_or(primaryVacuum.value_or(true));
    spectrum.Object = ObjectName(file);
    if (spectrum.Object.empty()) spectrum.Object = primaryObject;
    return {std::move(spectrum), ""};
}

}  // namespace

MeasuredSpectrumRead ReadFitsSpectrum(const std::string& path) {
    fitsfile* raw = nullptr;
    int status = 0;
    // The disk file as named: CFITSIO's extended names ("file.fits[2]", "file.fits+1") would
    // read another HDU than the file's own, or a command's output.
    if (fits_open_diskfile(&raw, foundation::ResolveFileName(path).c_str(), READONLY, &status) != 0) {
        return Refused("it cannot be read as FITS (" + StatusText(status) + ")");
    }
    const FitsFile file(raw);
    int dimensions = 0;
    long sizes[2] = {0, 0};
    fits_get_img_dim(file.get(), &dimensions, &status);
    if (status == 0 && dimensions > 0) {
        if (dimensions > 2) return Refused("its image has " + std::to_string(dimensions) + " axes; a spectrum has one");
        fits_get_img_size(file.get(), 2, sizes, &status);
        if (status != 0) return Refused("its image size cannot be read (" + StatusText(status) + ")");
        return ReadImage(file.get(), dimensions, sizes);
    }
    const std::string primaryObject = ObjectName(file.get());
    const std::optional<bool> primaryVacuum = DeclaredVacuum(file.get());
    int hdus = 0;
    fits_get_num_hdus(file.get(), &hdus, &status);
    std::string lastProblem = "it holds neither a 1-D image nor a table";
    for (int hdu = 2; hdu <= hdus && status == 0; ++hdu) {
        int type = 0;
        if (fits_movabs_hdu(file.get(), hdu, &type, &status) != 0) break;
        if (type != BINARY_TBL && type != ASCII_TBL) continue;
        MeasuredSpectrumRead read = ReadTable(file.get(), primaryObject, primaryVacuum);
        if (read.Spectrum) return read;
        lastProblem = read.Problem;
    }
    if (status != 0) return Refused("it cannot be read as FITS (" + StatusText(status) + ")");
    return Refused(lastProblem);
}

}  // namespace spectrometer
