// Errors of the help compiler, each tied to a place in a source file and
// printed as "FILE:LINE: message", the form editors and build logs link to.
#pragma once

#include <QString>
#include <QStringList>

namespace plmr::help {

class Diagnostics {
public:
    void error(const QString& file, int line, const QString& message) {
        m_messages << QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message);
    }
    bool hasErrors() const { return !m_messages.isEmpty(); }
    const QStringList& messages() const { return m_messages; }

private:
    QStringList m_messages;
};

} // namespace plmr::help
