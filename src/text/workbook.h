// Reading the rows of a SpreadsheetML workbook (the XML workbook of spreadsheet programs):
// the first two cells of every row of the first table of the first worksheet.
#pragma once

#include <cstddef>
#include <string>

// Called for each row in document order with the values of its first and second cell ("" for
// a missing cell or value). Comment rows (first value starting with ';') are not passed.
using HoWorkbookRow = void (*)(void *user, const char *key, const char *text);

// False, with what is wrong in problem, when the data does not parse or lacks the Workbook,
// Worksheet, Table or Row elements. Element names are compared without namespace prefix;
// attributes are ignored; the encoding is detected from the first bytes.
bool readWorkbookRows(const char *data, size_t size, HoWorkbookRow row, void *user,
                      std::string &problem);
