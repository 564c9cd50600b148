#include "LineForm.h"

#include "foundation/NumberText.h"

namespace orvedata {
namespace {

constexpr char Blank = ' ';
constexpr char Quote = '\'';

std::string_view WordAt(std::string_view line, std::size_t at) {
    return line.substr(at, line.find(Blank, at) - at);
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Reads one field at `at`, moving `at` past it; the problem, or empty.
std::string ReadField(std::string_view line, std::size_t& at, const FormField& field, std::string& value) {
    if (field.Kind == FieldKind::Quoted) {
        const std::string name(field.Name);
        if (line[at] != Quote) return Quoted(WordAt(line, at)) + " stands where the quoted " + name + " belongs";
        const std::size_t close = line.find(Quote, at + 1);
        if (close == std::string_view::npos) return "the quoted " + name + " has no closing apostrophe";
        value = line.substr(at + 1, close - at - 1);
        at = close + 1;
        // The readers skip one character after a closing apostrophe, whatever it is.
        if (at < line.size() && line[at] != Blank) return "no blank after the quoted " + name;
        return {};
    }
    if (line[at] == Quote) return "no " + std::string(field.Name) + " before the quoted text";
    value = WordAt(line, at);
    at += value.size();
    const bool valid = field.Kind == FieldKind::Real ? foundation::IsRealText(value) : foundation::IsIntegerText(value);
    if (valid) return {};
    return "the " + std::string(field.Name) + " " + Quoted(value) +
           (field.Kind == FieldKind::Real ? " is not a number" : " is not a whole number");
}

}  // namespace

FormReading ReadForm(std::string_view line, const LineForm& form) {
    FormReading reading;
    if (line.size() > form.MaxLength) {
        reading.Problem = "longer than " + std::to_string(form.MaxLength) + " characters, of which the program reads " +
                          std::to_string(form.MaxLength);
        return reading;
    }
    std::size_t at = line.find_first_not_of(Blank);
    if (at == std::string_view::npos) {
        reading.Problem = "blank line, read as a line of empty texts and zeros";
        return reading;
    }
    for (const FormField& field : form.Fields) {
        if (at == std::string_view::npos) {
            if (reading.Fields.size() < form.Required) reading.Problem = "no " + std::string(field.Name);
            return reading;
        }
        std::string value;
        reading.Problem = ReadField(line, at, field, value);
        if (!reading.Ok()) return reading;
        reading.Fields.push_back(std::move(value));
        at = line.find_first_not_of(Blank, at);
    }
    if (at != std::string_view::npos && !form.TextAfterIgnored) {
        reading.Problem = Quoted(line.substr(at)) + " follows the " + std::string(form.Fields.back().Name);
    }
    return reading;
}

}  // namespace orvedata
