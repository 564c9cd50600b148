#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/FixedText.h"

namespace orvedata {

enum class FieldKind { Quoted, Real, Whole };

struct FormField {
    FieldKind Kind = FieldKind::Quoted;
    std::string_view Name;
};

// What a line of a data file holds when it is written as meant: its fields in order, each ended by
// a blank or the end of the line, quoted texts in apostrophes. The program's readers read any line
// somehow (0 for a broken number, the rest of the line for an open quote); this is the stricter
// form that tells an instructor where a line is not read as meant.
struct LineForm {
    std::vector<FormField> Fields;
    std::size_t Required = 0;          // fields that must be there; the others may be left off the end
    bool TextAfterIgnored = false;     // text after the last field is allowed, and read by nothing
    std::size_t MaxLength = foundation::MaxTextLength;  // the program reads no more of a line
};

// The fields of a line as written (quoted texts without their apostrophes), or the first thing
// wrong with it.
struct FormReading {
    std::vector<std::string> Fields;
    std::string Problem;

    bool Ok() const { return Problem.empty(); }
};

FormReading ReadForm(std::string_view line, const LineForm& form);

}  // namespace orvedata
