#pragma once
// ValidateCommand: `chamber-run validate [--content DIR] [FILES...]`, the level
// designer's check of the content before anyone plays it. One line per problem on
// standard output, in the loader's shape (file:line:column: object, component, field:
// what is wrong); a one-line "ok" summary when there is none.
#include <ostream>
#include <string>
#include <vector>

namespace app {

// `args`: what follows "validate" on the command line. Returns the exit status: 0 when
// nothing is wrong, 2 for problems in the content or a wrong command line.
int RunValidate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
const char* ValidateUsage();

}  // namespace app
