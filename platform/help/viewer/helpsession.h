// What the viewer presents for a request: a topic of the help file, or a
// message saying why it cannot (missing or damaged file, unknown context).
#pragma once

#include "channel/helpchannel.h"
#include "file/helpfile.h"

#include <QString>

namespace plmr::help {

struct Presentation {
    int topic = -1;  // an index into the file's topics, or -1
    QString message; // set when topic is -1
};

class HelpSession {
public:
    // Opens path (again, so a rebuilt file is seen) and resolves the request.
    Presentation open(const QString& path, const HelpRequest& request);

    const QString& path() const { return m_path; }
    bool isOpen() const { return m_status == HelpFile::Status::Ok; }
    const HelpFile& file() const { return m_file; }

    // The topic HELP_CONTENTS shows: context 0's, else the first topic; -1 when
    // the file has none.
    int contentsTopic() const;

private:
    QString m_path;
    HelpFile::Status m_status = HelpFile::Status::Missing;
    HelpFile m_file;
};

} // namespace plmr::help
