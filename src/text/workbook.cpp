// Reading the rows of a SpreadsheetML workbook with pugixml.
#include "text/workbook.h"

#include <pugixml.hpp>

#include <cstring>

namespace {

// Element names match without their namespace prefix: spreadsheet programs write both
// <Row> under a default namespace and <ss:Data>.
bool isNamed(const pugi::xml_node &node, const char *name) {
  if (node.type() != pugi::node_element) return false;
  const char *full = node.name();
  const char *colon = std::strrchr(full, ':');
  return std::strcmp(colon ? colon + 1 : full, name) == 0;
}

pugi::xml_node firstChild(const pugi::xml_node &parent, const char *name) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (isNamed(child, name)) return child;
  }
  return {};
}

pugi::xml_node nextSibling(const pugi::xml_node &node, const char *name) {
  for (pugi::xml_node next = node.next_sibling(); next; next = next.next_sibling()) {
    if (isNamed(next, name)) return next;
  }
  return {};
}

// The first text or CDATA node standing directly in the cell's Data; rich text nested in
// formatting elements does not count.
const char *cellValue(const pugi::xml_node &cell) {
  if (!cell) return "";
  pugi::xml_node data = firstChild(cell, "Data");
  for (pugi::xml_node child = data.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) return child.value();
  }
  return "";
}

// "line 12" for UTF-8 input, else the offset in the parser's units.
std::string placeOf(const char *data, size_t size, const pugi::xml_parse_result &result) {
  size_t offset = static_cast<size_t>(result.offset);
  if (result.encoding != pugi::encoding_utf8 || offset > size) {
    return "offset " + std::to_string(offset);
  }
  size_t line = 1;
  for (size_t i = 0; i < offset; i++) line += data[i] == '\n';
  return "line " + std::to_string(line);
}

}  // namespace

bool readWorkbookRows(const char *data, size_t size, HoWorkbookRow row, void *user,
                      std::string &problem) {
  pugi::xml_document document;
  pugi::xml_parse_result result =
      document.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto);
  if (!result) {
    problem = std::string("is not well-formed XML: ") + result.description() + " at " +
              placeOf(data, size, result);
    return false;
  }
  pugi::xml_node workbook = firstChild(document, "Workbook");
  pugi::xml_node worksheet = firstChild(workbook, "Worksheet");
  pugi::xml_node table = firstChild(worksheet, "Table");
  pugi::xml_node first = firstChild(table, "Row");
  if (!first) {
    problem = !workbook ? "has no Workbook element"
              : !worksheet ? "has no Worksheet in its Workbook"
              : !table     ? "has no Table in its first Worksheet"
                           : "has no Row in its first Table";
    return false;
  }
  // Every node from the first Row on counts as a row when it holds a Cell.
  for (pugi::xml_node node = first; node; node = node.next_sibling()) {
    pugi::xml_node keyCell = firstChild(node, "Cell");
    if (!keyCell) continue;
    const char *key = cellValue(keyCell);
    if (key[0] == ';') continue;
    row(user, key, cellValue(nextSibling(keyCell, "Cell")));
  }
  return true;
}
