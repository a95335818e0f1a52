#pragma once
// The one base of every error Kivo raises. Its text is what the user is shown, whole: the
// viewer's error guard puts it in the error box, t3g prints it after the command's name. Code
// below those edges throws and lets it pass, or adds to the text where it knows more (a save
// names the source and the scan line); only the edges turn an error into a box, a message or an
// exit status.
//
// It is a std::runtime_error so that what() carries the text and a guard of the standard
// library's errors (a thread that could not start) holds ours too.

#include <stdexcept>

namespace kivo {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kivo
