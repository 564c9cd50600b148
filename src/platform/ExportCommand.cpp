#include "platform/ExportCommand.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/FileNames.h"
#include "foundation/NumberText.h"
#include "foundation/TextCase.h"
#include "foundation/TextFile.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"

namespace platform {

namespace {

struct Filter {
    const char* Text;
    const char* Extension;
};
constexpr Filter Filters[] = {
    {"SVG figure (*.svg)", ".svg"},
    {"PDF figure (*.pdf)", ".pdf"},
    {"PNG image, screen size (*.png)", ".png"},
    {"PNG image for print, 300 dpi (*.png)", ".png"},
    {"CSV table of the data (*.csv)", ".csv"},
};

std::string ExtensionOf(std::string_view path) {
    const std::string name = std::filesystem::path(std::string(path)).filename().string();
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    return foundation::ToLowerAscii(name.substr(dot));
}

}  // namespace

std::optional<std::string> ExportBytes(const ExportSource& source, ExportFormat format) {
    if (format == ExportFormat::Csv) return source.Csv();
    std::unique_ptr<FigureCanvas> figure = CurrentHost().CreateFigure(source.Width, source.Height);
    figure->SetTitle(source.Title);
    source.Draw(*figure);
    const FigureFormat kinds[] = {FigureFormat::Png, FigureFormat::PrintPng, FigureFormat::Svg, FigureFormat::Pdf};
    return CurrentHost().RenderFigure(*figure, kinds[static_cast<int>(format)]);
}

std::string ExportFileName(std::string_view stem, std::string_view object, std::string_view extension) {
    std::string name(stem);
    if (!name.empty() && !object.empty()) name += '-';
    name += object;
    std::string portable;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == ' ') continue;
        portable += (u < 0x80 && (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '+')) ? c : '_';
    }
    return portable + std::string(extension);
}

std::optional<ExportFormat> FormatOfName(std::string_view path, int filter) {
    const std::string extension = ExtensionOf(path);
    if (extension == ".svg") return ExportFormat::Svg;
    if (extension == ".pdf") return ExportFormat::Pdf;
    if (extension == ".csv") return ExportFormat::Csv;
    if (extension == ".png") return filter == PrintPngFilter ? ExportFormat::PrintPng : ExportFormat::Png;
    return std::nullopt;
}

bool ExportCommand(const Window* owner, const std::string& suggestedName, const ExportSource& source) {
    SaveFileQuestion question;
    question.Owner = owner;
    question.Caption = "Export";
    std::error_code ec;
    question.Directory = std::filesystem::current_path(ec).string();
    question.SuggestedName = suggestedName;
    for (const Filter& f : Filters) question.Filters.emplace_back(f.Text);
    for (;;) {
        const std::optional<SaveFileAnswer> answer = CurrentHost().AskSaveFileName(question);
        if (!answer) return false;
        const int filter = std::clamp(answer->Filter, 0, static_cast<int>(std::size(Filters)) - 1);
        std::string path = answer->Path;
        if (ExtensionOf(path).empty()) path += Filters[filter].Extension;
        question.SuggestedName = std::filesystem::path(path).filename().string();
        question.Directory = std::filesystem::path(path).parent_path().string();
        const std::optional<ExportFormat> format = FormatOfName(path, filter);
        if (!format) {
            MessageBox("Figures Are Exported as .svg, .pdf or .png Files,\r\nTheir Data as .csv Files.", "Export",
                       MbOk | MbIconExclamation);
            continue;
        }
        // The save writes to the file that the name finds regardless of case, so that one is asked about.
        const std::string target = foundation::ResolveFileName(path);
        if (std::filesystem::exists(target, ec) &&
            MessageBox(target + " Already Exists.\r\n\r\nReplace It?", "Existing File", MbYesNo | MbIconQuestion) !=
                IdYes) {
            continue;
        }
        const std::optional<std::string> bytes = ExportBytes(source, *format);
        const foundation::SaveResult saved =
            bytes ? foundation::ReplaceFileContents(path, *bytes) : foundation::SaveResult{foundation::IoNoName, false};
        if (saved.Saved()) return true;
        // A figure that could not be saved costs the student nothing else: the program goes on.
        MessageBox("Cannot Write " + path + "\r\nIOResult = " + foundation::IntToText(saved.Result), "File Error",
                   MbOk | MbIconExclamation);
        return false;
    }
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

}  // namespace platform
