#pragma once

#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace testsupport {

// A fresh copy of the bundled demo game, and the command line program run
// on it; the build puts the outputs expected of it in demo_outputs/ beside
// the tests. In arguments, "@D@" stands for the copy's folder and "@S@" for its
// save; in outputs, the copy's folder is written as "@D@" and Windows'
// separators as "/", so that one expected text fits every copy and system.
class DemoProgram {
  public:
    explicit DemoProgram(const std::string& languageCode = "cns");

    const std::string& Folder() const { return dir_.Path(); }
    std::string SavePath() const;

    // The program's exit code and its two outputs, in the neutral form.
    ProgramResult Run(const std::vector<std::string>& args) const;

  private:
    std::string Neutral(std::string text) const;

    TempDir dir_;
};

// The content of a file in demo_outputs/.
std::string ExpectedDemoOutput(const std::string& name);

}  // namespace testsupport
