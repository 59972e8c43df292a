#include "helpsession.h"

#include <QFileInfo>

namespace plmr::help {

namespace {

QString fileProblem(HelpFile::Status status, const QString& path) {
    const QString name = QFileInfo(path).fileName();
    switch (status) {
    case HelpFile::Status::Missing:
        return QStringLiteral("The help file \"%1\" cannot be found.").arg(name);
    case HelpFile::Status::Unreadable:
        return QStringLiteral("The help file \"%1\" cannot be read.").arg(name);
    case HelpFile::Status::Damaged:
        return QStringLiteral("The help file \"%1\" is damaged or is not a Pelmora help file.")
            .arg(name);
    case HelpFile::Status::Ok:
        break;
    }
    return QString();
}

} // namespace

Presentation HelpSession::open(const QString& path, const HelpRequest& request) {
    m_path = path;
    m_file = HelpFile();
    m_status = path.isEmpty() ? HelpFile::Status::Missing : HelpFile::load(path, &m_file);
    if (m_status != HelpFile::Status::Ok)
        return {-1, fileProblem(m_status, path)};
    if (request.kind == HelpRequest::Kind::Context) {
        const int topic = m_file.topicForContext(request.context);
        if (topic < 0)
            return {-1, QStringLiteral("The help file \"%1\" has no topic for context number %2.")
                            .arg(QFileInfo(path).fileName())
                            .arg(request.context)};
        return {topic, QString()};
    }
    const int topic = contentsTopic();
    if (topic < 0)
        return {
            -1,
            QStringLiteral("The help file \"%1\" has no topics.").arg(QFileInfo(path).fileName())};
    return {topic, QString()};
}

int HelpSession::contentsTopic() const {
    const int topic = m_file.topicForContext(0);
    if (topic >= 0)
        return topic;
    return m_file.topics.isEmpty() ? -1 : 0;
}

} // namespace plmr::help
