// A coverage log and its side files.

#include "browse.h"
#include "harness.h"
#include "import/read_log.h"

namespace zol::fuzz {

// Three shapes of log: with a depth column and odd numbers such as `0,5` and `*****`; without
// depth or a final line end; and with numbers that the side files resolve, where 20 stands for
// a.fxp and 70 for the name a.
std::vector<Files> MakeSeeds(core::Services&) {
  const std::string program = "DO calc\r\nPROCEDURE calc\r\nx = ;\r\n1\r\n";
  return {
      {{"a.prg", program},
       {"run.log",
        "   "
        "0.000100,,a,1,c:\\a.fxp,1\r\n0,5,,calc,4,c:\\a.fxp,2\r\n1e3,panel,f.p.init,1,b.vct,3\r\n"
        "*****,,on error x,0,\\\\host\\share\\c.exe,1\r\n0.2,,a,1,c:\\a.fxp,1,7,DO calc\r\n"}},
      {{"a.prg", program},
       {"run.log", "1,,a,1,a.fxp\n2,,calc,4,a.fxp\n3,,f.init,2,f.sct\n4,,a,1,a.fxp"}},
      {{"a.prg", program},
       {"run.log", "0.5,9,70,1,20,1\r\n1,9,5,4,3,2\r\n0.25,9,70,1,20,1\r\n"},
       {"run.logif", "20,\"a.fxp\",0\r\n3,other.vct\r\n"},
       {"run.logip", "20,70,\"owner\",\"a\",0\r\n3,5,,click\r\n"},
       {"run.logis", "2,2,1"}},
  };
}

// An import that gives no profile ends the input quietly.
void ReadInput(core::Services& services) {
  if (const auto profile = import::ReadLog("run.log", services)) Browse(*profile, services);
}

}  // namespace zol::fuzz
