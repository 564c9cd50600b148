#pragma once

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// Exported files read back as a reader of them would: the image, the SVG's elements, the PDF
// through poppler-utils, the CSV's rows.

inline QImage ReadPng(const std::filesystem::path& path) {
    QImage image;
    image.load(QString::fromStdString(path.string()), "PNG");
    return image;
}

struct SvgContents {
    bool WellFormed = false;
    std::map<std::string, int> Elements;  // how many of each element
    std::vector<std::string> Texts;       // the text of every <text> element
    int ImageElements() const { return Elements.count("image") != 0 ? Elements.at("image") : 0; }
    bool HasText(const std::string& text) const {
        for (const std::string& t : Texts) {
            if (t == text) return true;
        }
        return false;
    }
};

inline SvgContents ReadSvg(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    QXmlStreamReader xml(QByteArray::fromStdString(bytes.str()));
    SvgContents contents;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const std::string name = xml.name().toString().toStdString();
        ++contents.Elements[name];
        if (name == "text") contents.Texts.push_back(xml.readElementText().trimmed().toStdString());
    }
    contents.WellFormed = !xml.hasError() && contents.Elements.count("svg") == 1;
    return contents;
}

// Whether poppler-utils can be run here.
inline bool HavePoppler() {
    return !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
           !QStandardPaths::findExecutable("pdfimages").isEmpty() &&
           !QStandardPaths::findExecutable("pdffonts").isEmpty();
}

// What a poppler tool prints for the file (pdftotext to standard output).
inline std::string Poppler(const std::string& tool, const std::filesystem::path& pdf) {
    QProcess process;
    QStringList arguments{QString::fromStdString(pdf.string())};
    if (tool == "pdftotext") arguments << "-";
    if (tool == "pdfimages") arguments.prepend("-list");
    process.start(QString::fromStdString(tool), arguments);
    process.waitForFinished(30000);
    return process.readAllStandardOutput().toStdString();
}

// The rows of pdfimages -list below its two header lines: one per raster image.
inline int PdfImages(const std::filesystem::path& pdf) {
    std::istringstream list(Poppler("pdfimages", pdf));
    int lines = 0;
    for (std::string line; std::getline(list, line);) lines += line.empty() ? 0 : 1;
    return lines - 2;
}

// The lines of a CSV file without their CR LF, and the fields of a line (quotes undone).
inline std::vector<std::string> CsvLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

}  // namespace test_support
