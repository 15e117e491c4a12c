// make-cmpds OUT.xls CMPD-DATA.tsv UNIFAC.tsv NRTL.tsv SUBGROUPS.tsv NOTES.tsv FIRST-NOTES.tsv
// Writes the bundled compound database from its tab-separated sources.
#include <exception>
#include <iostream>

#include "cmpds_builder.h"

int main(int argc, char** argv) {
  if (argc != 8) {
    std::cerr
        << "usage: make-cmpds OUT.xls CMPD-DATA.tsv UNIFAC.tsv NRTL.tsv SUBGROUPS.tsv NOTES.tsv FIRST-NOTES.tsv\n";
    return 2;
  }
  try {
    morvath::CmpdsSources sources{morvath::ReadTsv(argv[2]), morvath::ReadTsv(argv[3]), morvath::ReadTsv(argv[4]),
                                  morvath::ReadTsv(argv[5]), morvath::ReadTsv(argv[6]), morvath::ReadTsv(argv[7])};
    morvath::BuildCompoundWorkbook(sources).SaveAs(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "make-cmpds: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
