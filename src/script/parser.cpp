// parseText, parseFile and the list parser: one statement per line, its parameters placed
// by the command's signature, "{ ... }" blocks that may span lines, and includes.
#include "script/parser.h"

#include <cstring>
#include <string>

#include "script/format.h"
#include "script/script.h"
#include "script/script_context.h"
#include "script/token_stream.h"

namespace {

// True only when the token is that single character, so "{" matches and "{x" does not.
inline bool isWord(const char *token, char c) { return token[0] == c && token[1] == 0; }
// These are the signature letters that accept a block. 'B' also gives the block its own scope.
inline bool isBlockLetter(char c) { return c == 'b' || c == 'B'; }

class Parser {
 public:
  Parser(HoScript *script, HoTokenStream &stream, const char *sourceName)
      : script_(script), context_(script->context), stream_(stream), sourceName_(sourceName) {}

  void parseList(HoArray<HoCommand> &target, bool insideBlock, HoInsert insert);
  void error(const char *message) {
    reportScriptError(stream_.lineNumber(), message, script_, sourceName_);
  }

 private:
  HoCommand *newCommand(const HoCommandSpec *spec);
  bool readParameters(HoCommand *command);
  void readBlock(HoCommand *command, int32_t &position);
  void skipBlock();
  void include(HoCommand *command, HoArray<HoCommand> &target);

  HoScript *script_;
  HoScriptContext *context_;
  HoTokenStream &stream_;
  const char *sourceName_;
};

HoCommand *Parser::newCommand(const HoCommandSpec *spec) {
  HoCommand *command = context_->newCommand();
  command->spec = spec;
  // Parameters are allocated by the signature's count, so readParameters may fill any position
  // below it.
  command->parameters = context_->newValues(spec->parameterCount);
  return command;
}

// Returns at the end of the text or at a "}" (which closes the block, or is reported at
// script level).
void Parser::parseList(HoArray<HoCommand> &target, bool insideBlock, HoInsert insert) {
  for (;;) {
    HoToken kind = stream_.next();
    if (kind == HoToken::kEndOfLine) continue;
    if (kind == HoToken::kEnd) {
      if (insideBlock) error("Expected }");
      return;
    }
    const char *token = stream_.token();
    // A token starting with ';' comments out the rest of its line.
    if (token[0] == ';') {
      stream_.skipLine();
      continue;
    }
    if (isWord(token, '}')) {
      if (!insideBlock) error("Found } without matching {");
      return;
    }
    // An unknown word is reported, but its line is still consumed by readParameters with a null
    // command. A '?' is a silent placeholder.
    const HoCommandSpec *spec = findCommandSpec(token, stream_.tokenLength());
    HoCommand *command = nullptr;
    if (spec) {
      command = newCommand(spec);
      // An include is never stored itself; the commands of its file land in target instead.
      if (spec->kind != kCommandInclude) {
        // Because each command goes to index 0, several commands end up in reverse text order.
        if (insert == HoInsert::kAtFront) {
          target.insertAt(0, command);
        } else {
          target.append(command);
        }
      }
    } else if (!isWord(token, '?')) {
      error("Unknown command");
    }
    // The include is handled after the line is read because its file name is parameter 0. A '}' at
    // the end of the statement closes this list as well.
    bool closed = readParameters(command);
    if (command && spec->kind == kCommandInclude) include(command, target);
    if (closed) {
      if (!insideBlock) error("Found } without matching {");
      return;
    }
  }
}

// Reads the rest of the statement's line (and the blocks it opens); true when a "}" ended
// it. Without a command (unknown or "?") every token is read and dropped.
bool Parser::readParameters(HoCommand *command) {
  int32_t position = 0;
  for (;;) {
    // An end of line or the end of text ends the statement.
    if (stream_.next() != HoToken::kWord) return false;
    const char *token = stream_.token();
    if (token[0] == ';') {
      stream_.skipLine();
      return false;
    }
    if (isWord(token, '}')) return true;
    // A block may sit among the parameters and may span lines. The statement goes on after its
    // '}'.
    if (isWord(token, '{')) {
      readBlock(command, position);
      continue;
    }
    // Without a command, words are dropped, but blocks are still parsed so that braces stay
    // matched.
    if (!command) continue;
    const HoCommandSpec *spec = command->spec;
    // A surplus word is reported and dropped, and reading continues.
    if (position >= spec->parameterCount) {
      error("Too many parameters");
      continue;
    }
    const char *word = context_->intern(token, stream_.tokenLength());
    // Signature 'X' stores the word as text; every other letter stores it as kValueWord.
    command->parameters[position].set(spec->signature[position] == 'X' ? kValueText : kValueWord,
                                      word);
    position++;
  }
}

// Parses a nested block up to its "}" and gives it to the first b or B position at or
// after position.
void Parser::readBlock(HoCommand *command, int32_t &position) {
  // Past kMaxBlockDepth, the block is passed over by brace counting instead of by recursion.
  if (context_->blockDepth >= kMaxBlockDepth) {
    error("Blocks nested too deeply");
    skipBlock();
    return;
  }
  HoBlock *block = context_->newBlock();
  context_->blockDepth++;
  parseList(block->commands, true, HoInsert::kAppend);
  context_->blockDepth--;
  // With no command, the block is still parsed so the stream stays in step, and is then dropped.
  if (!command) return;
  const HoCommandSpec *spec = command->spec;
  // Word positions skipped on the way stay empty. With signature "vbv" and a block first, the
  // block takes slot 1 and the next word goes to position 2.
  int32_t slot = position;
  while (slot < spec->parameterCount && !isBlockLetter(spec->signature[slot])) slot++;
  if (slot >= spec->parameterCount) {
    error("Block is not expected here");
    return;
  }
  if (spec->signature[slot] == 'B') block->scope = context_->newScope();
  command->parameters[slot].set(kValueBlock, block);
  position = slot + 1;
}

// Passes over a block without keeping it, matching braces and honouring comments.
void Parser::skipBlock() {
  // Counting starts at 1 for the '{' already read.
  int32_t open = 1;
  for (;;) {
    HoToken kind = stream_.next();
    if (kind == HoToken::kEnd) {
      error("Expected }");
      return;
    }
    // Ends of line are passed over.
    if (kind != HoToken::kWord) continue;
    const char *token = stream_.token();
    if (token[0] == ';') {
      stream_.skipLine();
    } else if (isWord(token, '{')) {
      open++;
    } else if (isWord(token, '}') && --open == 0) {
      return;
    }
  }
}

void Parser::include(HoCommand *command, HoArray<HoCommand> &target) {
  const HoValue &name = command->parameters[0];
  if (name.kind != kValueWord) return;
  // parseStream has already raised the depth for the text being parsed. A file parsed at depth 17
  // is therefore refused any further include.
  if (context_->includeDepth > kMaxIncludeDepth) {  // the top-level text is one of them
    error(formatText("Include nesting too deep - %s", {name.text}).c_str());
    return;
  }
  // The count is raised before the file is loaded, so attempts on missing files count too. Nested
  // includes share one budget per top-level text.
  if (++context_->includeCount > kMaxIncludesPerText) {
    error(formatText("Too many includes - %s", {name.text}).c_str());
    return;
  }
  // For example, "include common" reads data/scripts/common.script, and "common" becomes the
  // source name in its error reports.
  std::string path = formatText("data/scripts/%s.script", {name.text});
  parseFile(script_, path.c_str(), target, name.text);
}

void parseStream(HoScript *script, HoTokenStream &stream, HoArray<HoCommand> &target,
                 const char *sourceName, HoInsert insert) {
  HoScriptContext *context = script->context;
  // Only a top-level call resets the count.
  if (context->includeDepth == 0) context->includeCount = 0;  // a top-level text
  context->includeDepth++;
  Parser parser(script, stream, sourceName);
  parser.parseList(target, false, insert);
  context->includeDepth--;
  // parseList returns early at a stray top-level '}'. Any word left after that point was never
  // parsed, and this reports it.
  for (;;) {
    HoToken kind = stream.next();
    if (kind == HoToken::kEndOfLine) continue;
    if (kind == HoToken::kWord) parser.error("Parsing stopped!");
    return;
  }
}

}  // namespace

void parseText(HoScript *script, const char *text, HoArray<HoCommand> &target,
               const char *sourceName, HoInsert insert) {
  HoTokenStream stream;
  // A null text parses as empty.
  stream.open(text ? text : "");
  parseStream(script, stream, target, sourceName, insert);
}

void parseFile(HoScript *script, const char *path, HoArray<HoCommand> &target,
               const char *sourceName) {
  HoScriptContext *context = script->context;
  char *buffer = nullptr;
  uint32_t size = 0;
  if (!context->loadFile(path, &buffer, &size)) return;
  HoTokenStream stream;
  stream.adopt(buffer);
  parseStream(script, stream, target, sourceName, HoInsert::kAppend);
}

void reportScriptError(int32_t line, const char *message, HoScript *script,
                       const char *sourceName) {
  std::string text;
  // Below 1 there is no source or line prefix; Resolver passes 0.
  if (line >= 1) {
    text =
        formatText("Error in script %s, line %d: ", {sourceName ? sourceName : "<console>", line});
  } else {
    text = "Error: ";
  }
  text += message;
  script->context->reportError(text.c_str());
}
