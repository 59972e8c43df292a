#pragma once

#include <plmr_testing/textfile.h>

#include <string>
#include <vector>

// Reads the tables of a Markdown topic back as a reader of the rendered page sees
// them: the rows under a "## " heading, each split into its cells, with Markdown's
// backslash escapes undone.
namespace topictables {

using Row = std::vector<std::string>;

// The data rows (header and delimiter row left out) of the first table after the
// heading "## <heading>"; empty when there is no such heading or table.
std::vector<Row> tableUnder(const std::string& topic, const std::string& heading);

// Every "## " heading of the topic, in order, without the marks.
std::vector<std::string> headings(const std::string& topic);

using plmr::testing::readFile;

} // namespace topictables
