// The signals that end a session (SIGTERM from a service manager or a logout,
// SIGHUP from a closed terminal) end the program as closing its window does:
// its close handling runs, then the platform's end (the clipboard's keeper).
#pragma once

class QApplication;

namespace plmr::user {

void closeOnEndSignals(QApplication& application);

} // namespace plmr::user
