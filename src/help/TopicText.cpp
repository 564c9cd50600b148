#include "help/TopicText.h"

#include "foundation/TextCase.h"
#include "foundation/TextFile.h"
#include "help/ReadCutLine.h"

namespace help {

namespace {

bool StartsTopic(const std::string& line) { return !line.empty() && line.front() == TopicHeaderMark; }

// Leaves the file after the first header naming the topic; false when there is none.
bool SkipToHeader(foundation::TextReader& reader, const std::string& topic) {
    std::string line;
    while (ReadCutLine(reader, line, TopicLineLength)) {
        const std::string lower = foundation::ToLowerAscii(line);
        if (lower.find(TopicHeaderMark) != std::string::npos && lower.find(topic) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<TopicText> LoadTopicText(std::string_view fileName, std::string_view topicName) {
    auto text = std::make_unique<TopicText>();
    if (fileName.empty()) return text;
    foundation::TextReader reader;
    text->IoResult = static_cast<std::int16_t>(reader.Open(fileName));
    text->Loaded = text->IoResult == foundation::IoSuccess;
    if (!text->Loaded) return text;

    std::string line;
    ReadCutLine(reader, line, TopicLineLength);
    reader.Rewind();
    if (StartsTopic(line) && !topicName.empty()) {
        text->Loaded = SkipToHeader(reader, foundation::ToLowerAscii(topicName));
    }

    if (text->Loaded) {
        // One read even at the end of the file: a header on the last line gives one empty line.
        do {
            ReadCutLine(reader, line, TopicLineLength);
            if (StartsTopic(line)) break;
            text->Lines.InsertAfterCurrent(&line);
        } while (!reader.AtEnd());
    }
    reader.Close();
    text->Lines.ResetCursor();
    return text;
}

}  // namespace help
