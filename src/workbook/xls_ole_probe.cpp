/*
 * Decides whether an OLE2 file can go to the .xls reader by looking up the names of its top-level
 * entries, without reading their content. An empty result means yes, other results are the reason
 * shown to the user.
 */
#include "xls_ole_probe.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <memory>
#include <mutex>

namespace morvath::xls {
namespace {

struct Unref {
  void operator()(gpointer p) const { if (p) g_object_unref(p); }
};

// The lookup hands over a reference, which is dropped again on return; only its presence counts.
bool HasChild(GsfInfile* ole, const char* name) {
  std::unique_ptr<GsfInput, Unref> child(gsf_infile_child_by_name(ole, name));
  return child != nullptr;
}

}  // namespace

std::string ProbeCompoundFile(const std::string& path) {
  static std::once_flag init;
  std::call_once(init, [] { gsf_init(); });
  GError* error = nullptr;
  std::unique_ptr<GsfInput, Unref> input(gsf_input_stdio_new(path.c_str(), &error));
  if (!input) {
    // The message is copied before g_error_free releases it.
    std::string reason = error && error->message ? error->message : "the file cannot be read";
    if (error) g_error_free(error);
    return reason;
  }
  std::unique_ptr<GsfInfile, Unref> ole(gsf_infile_msole_new(input.get(), &error));
  if (!ole) {
    if (error) g_error_free(error);
    return "its compound-file structure is damaged or cut short";
  }
  // Workbook names are tried first, so a file that also has an encryption entry still passes.
  if (HasChild(ole.get(), "Workbook") || HasChild(ole.get(), "Book")) return {};
  if (HasChild(ole.get(), "EncryptedPackage") || HasChild(ole.get(), "EncryptionInfo"))
    return "it is protected by a password";
  return "it is an Office document but holds no Excel workbook";
}

}  // namespace morvath::xls
