/*
 * Stores a byte string as the single stream of an OLE2 compound file. Three libgsf outputs are
 * nested, the stream in the compound file and that in a stdio sink, and they are closed from the
 * inside out, because the container can only be completed once its stream is. Of several failures
 * the first is the one reported.
 */
#include "workbook/xls/write/ole_write.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <memory>
#include <mutex>

namespace morvath::xls {
namespace {

Refusal ErrorOf(GsfOutput* output, const char* fallback) {
  const GError* error = output ? gsf_output_error(output) : nullptr;
  return {error && error->message ? error->message : fallback};
}

struct Unref {
  // Drops the one reference the pointer owns, so early returns release whatever was already
  // opened.
  void operator()(gpointer p) const {
    if (p) g_object_unref(p);
  }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, Unref>;

}  // namespace

std::optional<Refusal> WriteCompoundFile(std::FILE* file, const std::string& file_name, const char* stream_name,
                                         const std::string& data) {
  static std::once_flag init;
  std::call_once(init, [] { gsf_init(); });

  // TRUE asks libgsf to keep the FILE open when the sink closes, so the caller can still flush,
  // sync and close it.
  GsfPtr<GsfOutput> sink(gsf_output_stdio_new_FILE(file_name.c_str(), file, TRUE));
  if (!sink) return Refusal{"cannot write the file"};
  GsfPtr<GsfOutfile> ole(gsf_outfile_msole_new(sink.get()));
  if (!ole) return Refusal{"cannot start the compound file"};
  GsfPtr<GsfOutput> stream(gsf_outfile_new_child(ole.get(), stream_name, FALSE));
  if (!stream) return Refusal{"cannot add the workbook stream"};

  bool ok = gsf_output_write(stream.get(), data.size(), reinterpret_cast<const guint8*>(data.data()));
  std::optional<Refusal> failure;
  if (!ok) failure = ErrorOf(stream.get(), "writing the workbook stream failed");
  // The close stands before the test of failure, so it runs even after a failed write, while the
  // earlier message is kept.
  if (!gsf_output_close(stream.get()) && !failure)
    failure = ErrorOf(stream.get(), "closing the workbook stream failed");
  if (!gsf_output_close(GSF_OUTPUT(ole.get())) && !failure)
    failure = ErrorOf(GSF_OUTPUT(ole.get()), "writing the compound file failed");
  // Closing the compound file closes its sink as well.
  if (!gsf_output_is_closed(sink.get()) && !gsf_output_close(sink.get()) && !failure)
    failure = ErrorOf(sink.get(), "writing the file failed");
  if (!failure && gsf_output_error(sink.get())) failure = ErrorOf(sink.get(), "writing the file failed");
  return failure;
}

}  // namespace morvath::xls
