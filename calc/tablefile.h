// Opening the unit table file: a regular file only, read with a bound, and where to find it.
#ifndef PLMRCALC_TABLEFILE_H
#define PLMRCALC_TABLEFILE_H

#include <cstddef>
#include <string>

// The most of a table file that is read. Thirty full dimensions of twenty units take about
// 36 KiB, so this leaves room for any file written by hand, and a file that goes on for
// gigabytes costs no more than this.
constexpr std::size_t MAX_TABLE_FILE_BYTES = std::size_t(1) << 20;

// The table file's name, opened in the working directory first.
constexpr const char* TABLE_FILE_NAME = "plmr.dat";

class TableFile {
public:
    // Opens path for reading. A FIFO, a device or a folder is not opened (as if missing), and
    // opening never waits for a writer.
    explicit TableFile(const char* path);
    ~TableFile();
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Why the file could not be opened or read, in words ("no such file or directory").
    const std::string& failure() const { return m_failure; }

    // Up to size bytes of the file, and nothing beyond MAX_TABLE_FILE_BYTES in all; 0 at the
    // end, at the bound or on a read error.
    std::size_t read(char* buffer, std::size_t size);
    // The file goes on beyond MAX_TABLE_FILE_BYTES (known once the bound is reached).
    bool cutAtBound() const { return m_cut; }
    bool readFailed() const { return !m_failure.empty(); }

private:
    int m_fd = -1;
    std::size_t m_taken = 0;
    bool m_cut = false;
    std::string m_failure;
};

// Reads the file's first MAX_TABLE_FILE_BYTES as they stand; false when it cannot be opened or
// read, with failure saying why.
bool readTableFileBytes(const char* path, std::string& bytes, bool& cut, std::string& failure);

// The table file the program reads: plmr.dat in the working directory when it can be opened,
// else the copy installed beside the program (share/pelmora/plmr.dat next to its bin folder).
// When neither can be opened, path is plmr.dat and failure says why.
struct TableFileChoice {
    std::string path;
    std::string failure;
};
TableFileChoice chooseTableFile();
// The same choice with the installed copy at installed (empty: none).
TableFileChoice chooseTableFile(const std::string& installed);

// share/pelmora/plmr.dat beside the folder of the running program, found from /proc/self/exe;
// empty when the program's path cannot be read.
std::string installedTableFile();

#endif
