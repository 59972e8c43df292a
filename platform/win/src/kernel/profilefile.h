// The files of settings the program and its helpers keep (win.ini, the help viewer's help.ini):
// read only when they are regular files, and no more than a bound of them, so that a pipe, a
// device or a huge file at their name costs nothing; written whole beside the file and renamed
// over it, so a failed write never leaves half a file, and never through a link.
#pragma once

#include <cstddef>
#include <string>

#include <sys/stat.h>

namespace plmr::kernel {

enum class ProfileFile { Missing, Unusable, Read };

// What a read found. For an unusable file, error says why as an errno value (EISDIR for a
// folder, ENODEV for a device or a pipe, EFBIG for a file over the bound); status is the
// file's as it was read, for callers that keep what they read until the file changes.
struct ProfileRead {
    ProfileFile state = ProfileFile::Missing;
    int error = 0;
    struct stat status {};
};

// Whether a link at the file's name is read through (a user's win.ini may be one) or taken
// for a file that is not a profile (a program's own file, which it never writes through one).
enum class Links { Follow, Refuse };

// Reads the file at path into text when it is a regular file of at most bound bytes. It is
// opened non-blocking, so that a pipe put there cannot hold the program, and read to its end
// whatever size it reports. A name that is not there, or under a folder that is not, is Missing.
ProfileRead readProfileFile(const std::string& path, std::size_t bound, std::string& text,
                            Links links = Links::Follow);

// Replaces the file at path with content: written to path + ".new", made afresh (never through
// a link left at that name) with the mode of the file it replaces, every write and the close
// checked, then renamed over path. False,
// and nothing changed, when that fails or when path names anything but a regular file or
// nothing: a link, a folder, a device or a pipe is not the caller's to replace.
bool replaceProfileFile(const std::string& path, const std::string& content);

} // namespace plmr::kernel
