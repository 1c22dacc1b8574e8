#pragma once
// Builds small spreadsheets (.ods) for tests and the sample data: the content XML of a few
// tables and the zip around it.

#include <string>
#include <vector>

namespace testkit
{
// A cell holding one text paragraph (an empty text still has its paragraph).
std::string OdsCell(const std::string& text);
// The same with a column-repeat count, written whatever its value.
std::string OdsRepeatedCell(int repeat, const std::string& text);
// A cell with no paragraph at all.
std::string OdsEmptyCell(int repeat = 0);
std::string OdsRow(const std::vector<std::string>& cells);
// A row of text cells; an empty text gives an empty cell.
std::string OdsTextRow(const std::vector<std::string>& texts);
std::string OdsTable(const std::string& name, const std::vector<std::string>& rows);
std::string OdsContent(const std::vector<std::string>& tables);
// The spreadsheet file's bytes: a mimetype entry and the content under the given entry name.
std::string OdsZip(const std::string& content, const std::string& entry = "content.xml");
} // namespace testkit
