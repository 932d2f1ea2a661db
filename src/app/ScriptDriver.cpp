/*
 * Plays a script against the engine: Run reads each line, TokenizeScriptLine splits it, and
 * RunLine hands the words to Expect, a registered command or a query. Commands call back into the
 * driver to advance time, and both ways of advancing go through Frame, where the frame limit is
 * kept. A ScriptError ends only its own line, and the script goes on. Such errors and unmet
 * expects share one failure count, which decides the exit code.
 */
#include "app/ScriptDriver.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

namespace parkade {

std::vector<std::string> TokenizeScriptLine(const std::string& line) {
  std::vector<std::string> words;
  std::string cur;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size()) {
        // Inside quotes a backslash makes the next character literal, so \" is a quote and \n is
        // just the letter n.
        cur += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        cur += c;
      }
      continue;
    }
    // Only a # at the start of a word opens a comment; a#b stays one word.
    if (c == '#' && !inWord) break;
    if (c == '"') {
      // Marking a word as begun even before it has characters lets "" produce an empty word, as in
      // storing an empty string.
      quoted = inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(std::move(cur));
      cur.clear();
      inWord = false;
    } else {
      cur += c;
      inWord = true;
    }
  }
  if (quoted) throw ScriptError("unterminated quote");
  if (inWord) words.push_back(std::move(cur));
  return words;
}

namespace {
// The whole text has to be consumed. strtod also takes "inf" and "nan", which is why Expect tests
// for a finite value.
bool AsNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}
bool IsOperator(const std::string& s) {
  return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}
}  // namespace

bool CompareScriptValues(const std::string& actual, const std::string& op, const std::string& expected) {
  double a = 0, e = 0;
  if (AsNumber(actual, a) && AsNumber(expected, e)) {
    // The tolerance grows with the expected value: 0.001 for 1000, and never below 0.000001. It
    // absorbs the rounding of printed floats; the strict < and > do without it.
    const double tol = 1e-6 * std::max(1.0, std::abs(e));
    if (op == "==") return std::abs(a - e) <= tol;
    if (op == "!=") return std::abs(a - e) > tol;
    if (op == "<") return a < e;
    if (op == "<=") return a <= e + tol;
    if (op == ">") return a > e;
    if (op == ">=") return a >= e - tol;
  }
  // Reached when either side is not a number. The order is then by characters, so "10" sorts
  // before "9a".
  if (op == "==") return actual == expected;
  if (op == "!=") return actual != expected;
  if (op == "<") return actual < expected;
  if (op == "<=") return actual <= expected;
  if (op == ">") return actual > expected;
  if (op == ">=") return actual >= expected;
  return false;
}

ScriptDriver::ScriptDriver(Engine& engine, float fps, std::ostream& out)
    : engine_(engine), fps_(fps), out_(out) {}

void ScriptDriver::Frame() {
  // Checked before the frame runs, so a limit of 100 allows exactly 100 frames. A negative limit
  // means none.
  if (frameLimit_ >= 0 && frames_ >= frameLimit_)
    throw ScriptError("the script has run its " + std::to_string(frameLimit_) + " frames");
  ++frames_;
  engine_.RunFrame(frameSeconds());
}

void ScriptDriver::AdvanceFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

void ScriptDriver::AdvanceUntil(const std::function<bool()>& done, double timeoutSeconds,
                                const std::string& what) {
  // The condition is tested before each frame and once after the last: 1 s at 60 frames per second
  // gives 60 frames and 61 tests. A timeout of 0 tests once and runs no frame.
  const int limit = static_cast<int>(std::ceil(timeoutSeconds * fps_));
  for (int i = 0; i <= limit; ++i) {
    if (done()) return;
    if (i < limit) Frame();
  }
  std::ostringstream msg;
  msg << what << " did not happen within " << timeoutSeconds << " s";
  throw ScriptError(msg.str());
}

int ScriptDriver::Run(std::istream& in, const std::string& sourceName) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    where_ = sourceName + ":" + std::to_string(number);
    try {
      const auto words = TokenizeScriptLine(line);
      // Blank and comment-only lines yield no words and count as neither passed nor failed.
      if (!words.empty()) RunLine(words);
    } catch (const ScriptError& e) {
      ++failed_;
      out_ << "ERROR " << where_ << ": " << e.what() << "\n";
    }
    out_.flush();
  }
  out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
  return failed_ == 0 ? 0 : 1;
}

void ScriptDriver::RunLine(const std::vector<std::string>& words) {
  const std::string& name = words[0];
  const ScriptArgs args(words.begin() + 1, words.end());
  if (name == "expect") {
    Expect(args);
    return;
  }
  if (const auto* cmd = ScriptCommands::FindCommand(name)) {
    (*cmd)(*this, args);
    return;
  }
  // A query on its own line prints its value and leaves the counts alone. For a name registered as
  // both, such as "store", the command above wins.
  if (ScriptCommands::FindQuery(name)) {
    out_ << Query(words) << "\n";
    return;
  }
  throw ScriptError("unknown command \"" + name + "\"");
}

std::string ScriptDriver::Query(const ScriptArgs& words) {
  if (words.empty()) throw ScriptError("expect needs a query");
  const auto* q = ScriptCommands::FindQuery(words[0]);
  if (!q) throw ScriptError("\"" + words[0] + "\" is not a query that prints a value");
  return (*q)(*this, ScriptArgs(words.begin() + 1, words.end()));
}

void ScriptDriver::Expect(const ScriptArgs& args) {
  // expect QUERY... [OP] VALUE
  if (args.size() < 2) throw ScriptError("usage: expect QUERY [OP] VALUE");
  std::string op = "==";
  // The last word is the value and the operator before it is optional. "store get int k >= 5"
  // splits into a four-word query, ">=" and "5"; without an operator, "==" is used. Asking for
  // three words before looking for one keeps the query from being empty.
  std::size_t queryEnd = args.size() - 1;
  if (args.size() >= 3 && IsOperator(args[args.size() - 2])) {
    op = args[args.size() - 2];
    queryEnd = args.size() - 2;
  }
  const ScriptArgs query(args.begin(), args.begin() + static_cast<long>(queryEnd));
  const std::string& expected = args.back();
  double number = 0;
  // An infinite expected value would make the tolerance infinite as well, and "==" would then hold
  // for any finite number.
  if (AsNumber(expected, number) && !std::isfinite(number))
    throw ScriptError("the expected value must be a finite number, not \"" + expected + "\"");
  const std::string actual = Query(query);
  if (CompareScriptValues(actual, op, expected)) {
    ++passed_;
    out_ << "ok\n";
  } else {
    ++failed_;
    std::string q;
    for (auto& w : query) q += (q.empty() ? "" : " ") + w;
    out_ << "FAIL: " << where_ << ": " << q << " is \"" << actual << "\", expected " << op << " \"" << expected << "\"\n";
  }
}

}  // namespace parkade
