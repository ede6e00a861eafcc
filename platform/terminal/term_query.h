#pragma once
#include <string>
#include <string_view>

namespace platform::term {

// Asks the terminal something it answers on its input: sends `query`, then
// a primary device attributes request (CSI c), which nearly every terminal
// answers, and in order. So a terminal that does not know the query is told
// apart without waiting out the timeout: its attributes come back alone.
// Collects what arrives until the attributes answer is complete (true) or
// `timeoutMs` has passed (false). Echo and line editing are off meanwhile;
// bytes the user typed meanwhile are taken with the answers.
bool AskTerminal(int inputFd, int outputFd, std::string_view query, int timeoutMs,
                 std::string& replies);

// Reads what the terminal sends into `replies` (appended) until a whole
// attributes answer is there (true) or `timeoutMs` has passed (false): for
// questions already sent, DA1 last, on a terminal already without echo.
bool ReadAnswers(int inputFd, int timeoutMs, std::string& replies);

// Where the attributes answer (ESC [ ? Ps ; ... c) starts in `replies`, or
// npos when no whole one is there.
size_t FindAttributesAnswer(std::string_view replies);

}  // namespace platform::term
