#include "compiledtopics.h"

#include "helpfile.h"

std::optional<std::map<std::uint32_t, CompiledTopic>> loadCompiledHelp(const std::string& path) {
    plmr::help::HelpFile file;
    if (plmr::help::HelpFile::load(QString::fromStdString(path), &file) !=
        plmr::help::HelpFile::Status::Ok)
        return std::nullopt;
    std::map<std::uint32_t, CompiledTopic> byContext;
    for (const plmr::help::ContextEntry& entry : file.contexts) {
        const plmr::help::Topic& topic = file.topics.at(entry.topic);
        byContext[entry.context] = {topic.id.toStdString(), topic.title.toStdString(),
                                    plmr::help::withoutBreakMarks(topic.text).toStdString()};
    }
    return byContext;
}
