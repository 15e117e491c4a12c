/*
 * Runs the program through the shell with its two output streams sent to files in a temporary
 * folder, then reads them back together with the exit code. Arguments are quoted first, so a name
 * with a space stays one argument. JSON is checked in a similar way, by the exit code of python3
 * reading the text from a file.
 */
#include "cli_runner.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace morvath::clitest {
namespace {

std::string ShellQuote(const std::string& arg) {
  std::string out = "'";
  // A single quote can't stand inside single quotes, so it closes them, adds an escaped quote and
  // opens them again.
  for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// No real exit code is negative, so -1 can't be taken for one.
int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

std::string BundledDatabase() { return std::string(MORVATH_BIN_DIR) + "/cmpds.xls"; }

CliRun RunCli(const std::vector<std::string>& args) {
  TempFolder folder;
  const std::string out = folder.File("out"), err = folder.File("err");
  std::string command = ShellQuote(MORVATH_CLI);
  for (const std::string& a : args) command += " " + ShellQuote(a);
  command += " >" + ShellQuote(out) + " 2>" + ShellQuote(err);
  CliRun run;
  run.exitCode = ExitStatus(std::system(command.c_str()));
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

bool IsJson(const std::string& text) {
  TempFolder folder;
  const std::string file = folder.File("doc.json");
  std::ofstream(file, std::ios::binary) << text;
  const std::string command = "python3 -c 'import json,sys; json.load(sys.stdin)' <" + ShellQuote(file);
  return ExitStatus(std::system(command.c_str())) == 0;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream ss(text);
  std::string line;
  while (std::getline(ss, line)) lines.push_back(line);
  return lines;
}

}  // namespace morvath::clitest
