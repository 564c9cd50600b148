#pragma once

#include <fitsio.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace test_support {

// A header card: a number or a text value.
struct FitsKey {
    std::string Name;
    std::variant<double, std::string> Value;
};

struct FitsColumn {
    std::string Name;
    std::string Unit;
    std::vector<double> Values;
};

namespace fits_detail {

inline void WriteKeys(fitsfile* file, const std::vector<FitsKey>& keys, int& status) {
    for (const FitsKey& key : keys) {
        if (const double* number = std::get_if<double>(&key.Value)) {
            double value = *number;
            fits_write_key(file, TDOUBLE, key.Name.c_str(), &value, nullptr, &status);
        } else {
            std::string text = std::get<std::string>(key.Value);
            fits_write_key(file, TSTRING, key.Name.c_str(), text.data(), nullptr, &status);
        }
    }
}

// A name ending in ".gz" is written compressed with gzip.
inline fitsfile* Create(const std::string& path, int& status) {
    fitsfile* file = nullptr;
    std::remove(path.c_str());
    if (path.ends_with(".gz")) {
        fits_create_file(&file, path.c_str(), &status);
    } else {
        fits_create_diskfile(&file, path.c_str(), &status);
    }
    return file;
}

inline void Close(fitsfile* file, int& status, const std::string& path) {
    fits_close_file(file, &status);
    EXPECT_EQ(status, 0) << "CFITSIO could not write " << path;
}

}  // namespace fits_detail

// A primary HDU holding a 1-D image (`height` rows of it when above 1) and the keys.
inline void WriteFitsImage(const std::string& path, const std::vector<double>& flux, const std::vector<FitsKey>& keys,
                           long height = 1) {
    int status = 0;
    fitsfile* file = fits_detail::Create(path, status);
    long sizes[2] = {static_cast<long>(flux.size()), height};
    fits_create_img(file, DOUBLE_IMG, height > 1 ? 2 : 1, sizes, &status);
    std::vector<double> pixels;
    for (long row = 0; row < height; ++row) pixels.insert(pixels.end(), flux.begin(), flux.end());
    fits_write_img(file, TDOUBLE, 1, static_cast<LONGLONG>(pixels.size()), pixels.data(), &status);
    fits_detail::WriteKeys(file, keys, status);
    fits_detail::Close(file, status, path);
}

// An empty primary HDU with `primaryKeys`, then a binary table of the columns with `tableKeys`.
inline void WriteFitsTable(const std::string& path, const std::vector<FitsColumn>& columns,
                           const std::vector<FitsKey>& primaryKeys = {}, const std::vector<FitsKey>& tableKeys = {}) {
    int status = 0;
    fitsfile* file = fits_detail::Create(path, status);
    fits_create_img(file, SHORT_IMG, 0, nullptr, &status);
    fits_detail::WriteKeys(file, primaryKeys, status);
    std::vector<std::string> names, units;
    std::vector<char*> namePointers, unitPointers, formats;
    std::string format = "1D";
    for (const FitsColumn& c : columns) {
        names.push_back(c.Name);
        units.push_back(c.Unit);
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        namePointers.push_back(names[i].data());
        unitPointers.push_back(units[i].data());
        formats.push_back(format.data());
    }
    const LONGLONG rows = columns.empty() ? 0 : static_cast<LONGLONG>(columns.front().Values.size());
    fits_create_tbl(file, BINARY_TBL, rows, static_cast<int>(columns.size()), namePointers.data(), formats.data(),
                    unitPointers.data(), "SPECTRUM", &status);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::vector<double> values = columns[i].Values;
        fits_write_col(file, TDOUBLE, static_cast<int>(i) + 1, 1, 1, static_cast<LONGLONG>(values.size()), values.data(),
                       &status);
    }
    fits_detail::WriteKeys(file, tableKeys, status);
    fits_detail::Close(file, status, path);
}

}  // namespace test_support
