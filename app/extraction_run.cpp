#include "app/extraction_run.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "app/project_input.h"
#include "app/said_lines.h"
#include "app/source_list.h"
#include "app/source_reading.h"
#include "app/unique_keywords.h"
#include "app/unique_keywords_thread.h"
#include "discovery/directory_scan.h"
#include "discovery/project_reader.h"
#include "ordered/scratch_store.h"
#include "platform/console.h"
#include "text/file_kind.h"
#include "text/messages.h"

namespace {

// A source of this size or more starts before the others: read last, one of
// many megabytes would keep the run going long after the rest is done.
constexpr std::uint64_t kHeavySource = 1 << 20;

// Reads the sources on `jobs` threads; their messages go to standard output,
// their keywords to the keyword file and their failures to standard error,
// in the order of the list. With `find`, the list is filled while the run
// goes on. False when a source ended the run (see ReadSource).
bool ReadSources(platform::FileSystem& files, const SourceList& sources, Reading reading,
                 unsigned jobs, OutputTarget* target, RunTally* tally,
                 std::function<void(ItemSink&)> find = nullptr) {
  SourceRun run;
  run.tally = tally;
  run.files = &files;
  run.reading = reading;
  run.classes = target->classes();
  run.keyword_file = target->outputPath();
  run.keyword_id = target->replaces();
  bool ended = false;
  OrderedWork work;
  work.count = sources.size();
  work.jobs = jobs;
  work.find = std::move(find);
  work.produce = [&](std::size_t i, ItemOutput& out) {
    const SourcePath source = sources[i];
    if (!source.path.empty()) return ReadSource(source, run, out);
    out.Write(OutputStream::kErrors, sources.note(i));
    return true;
  };
  work.finish = [&ended](std::size_t, bool ok) {
    if (!ok) ended = true;
    return ok;
  };
  work.make_store = [&files] {
    return MakeScratchStore(files, "", [](const std::string& reason) {
      return HeldLine(kScratchFileNotRead, reason);
    });
  };
  work.heavy_from = kHeavySource;
  work.weigh = [&](std::size_t i) -> std::uint64_t {
    if (!IsRead(sources.kind_of(i), reading)) return 0;
    const SourcePath source = sources[i];
    return files.FileSizeOf(source.path, source.host_path);
  };
  UniqueKeywords keywords(target);
  // With workers, the names are looked up and written on a thread of their
  // own, so that the delivering thread is free for the next item.
  UniqueKeywordsThread keyword_thread([&keywords](std::string_view bytes) { keywords.Write(bytes); },
                                      jobs > 1);
  // What a source says is held with its paths marked (HeldLine).
  HeldLines messages, errors;
  work.deliver = [&](OutputStream stream, std::string_view bytes) {
    if (stream == OutputStream::kMessages) {
      files.WriteOut(messages.Take(bytes));
    } else if (stream == OutputStream::kKeywords) {
      keyword_thread.Write(bytes);
    } else {
      files.WriteErr(errors.Take(bytes));
    }
  };
  RunInOrder(work);
  keyword_thread.Finish();
  if (tally != nullptr) tally->names_written = keywords.written();
  return !ended;
}

// False, said, when no header was found: such a run would replace the
// keyword file with nothing (`where` is what was searched).
bool FoundAHeader(platform::FileSystem& files, const SourceList& sources,
                  const std::string& where) {
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (sources.kind_of(i) == FileKind::Header) return true;
  }
  files.WriteErr(ConsoleLine(kNoHeaderFound, where));
  return false;
}

}  // namespace

bool ExtractFromDirectory(platform::FileSystem& files, OutputTarget* target,
                          const std::string* directory, bool project_mode, unsigned jobs,
                          RunTally* tally) {
  std::string dir, err;
  if (directory != nullptr) {
    dir = *directory;
  } else if (!files.GetCurrentDir(&dir, &err)) {
    files.WriteErr(ConsoleLine(kCurrentDirectoryNotRead, err));
    return false;
  }
  // Nothing could be written without a keyword file path, and an empty
  // directory text would start the walk at the root: both fail first.
  if (!target->RequirePath()) return false;
  if (dir.empty()) {
    files.WriteErr(std::string(kNoTargetDirectory) + "\n");
    return false;
  }

  const std::string extensions = kSourceExtensions;
  SourceList sources;
  std::string searched = dir;
  // A project file is read first; a walk goes on while the headers it has
  // found are read. A folder of the tree that cannot be read is said in its
  // place; the target directory itself ends the run.
  std::function<void(ItemSink&)> walk;
  bool target_read = true;
  std::string target_error;
  // A target that names a project file or a solution is read as such,
  // with or without -p.
  const TargetForm form = TargetFormOf(files, dir);
  if (form != TargetForm::kFolder) {
    std::vector<SourcePath> listed;
    if (!ListNamedTarget(files, *target, form, dir, extensions, &listed)) return false;
    sources.Append(&listed);
  } else if (project_mode) {
    std::vector<SourcePath> listed;
    if (!ListFolderProject(files, *target, dir, extensions, &listed, &searched)) return false;
    sources.Append(&listed);
  } else {
    walk = [&](ItemSink& sink) {
      ScanDirectory(
          files, dir, extensions,
          [&](std::vector<SourcePath>* found) { sink.FoundUpTo(sources.Append(found)); },
          [&](const std::string& folder, const std::string& reason) {
            if (folder == dir) {
              target_read = false;
              target_error = reason;
            } else {
              sink.FoundUpTo(sources.AppendNote(HeldLine(kFolderNotRead, folder, reason)));
            }
          });
    };
  }

  if (!target->Open()) return false;
  platform::WaitCursor wait_cursor;
  if (!ReadSources(files, sources, Reading::kHeaders, jobs, target, tally, std::move(walk))) {
    return false;
  }
  if (!target_read) {
    files.WriteErr(ConsoleLine(kTargetDirectoryNotRead, dir, target_error));
    return false;
  }
  return FoundAHeader(files, sources, searched);
}

bool ExtractFromCurrentProject(platform::FileSystem& files, OutputTarget* target,
                               unsigned jobs, RunTally* tally) {
  std::vector<SourcePath> listed;
  ProjectError error;
  std::string project;
  if (!ReadCurrentProject(files, &listed, &error, &project)) {
    std::string dir, err;
    SayProjectError(files, error, files.GetCurrentDir(&dir, &err) ? dir : std::string("."));
    return false;
  }
  if (!ProjectIsNotTheKeywordFile(files, *target, project)) return false;

  if (!target->Open()) {
    files.WriteOut(platform::ConsoleText()
                       .System(target->outputPath())
                       .Own(" Open error:" + std::to_string(target->error_code()) + "\n"));
    return false;
  }
  platform::WaitCursor wait_cursor;
  // C sources go through the check only.
  SourceList sources(std::move(listed));
  if (!ReadSources(files, sources, Reading::kHeadersAndCCode, jobs, target, tally)) return false;
  return FoundAHeader(files, sources, project);
}
