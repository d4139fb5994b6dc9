// Large context files and the machine's memory pages: see paginas_grandes.cpp.
#pragma once

namespace quelvora::ferramenta {

// For "escrever" with a context file of at least 64 MB: runs this program again with glibc told to
// back its large allocations with transparent huge pages, unless that is already so. Returns when
// nothing is to be done or the new run could not start (the command then runs as it is).
void paginasGrandesParaContextoGrande(int argc, char** argv);

}  // namespace quelvora::ferramenta
