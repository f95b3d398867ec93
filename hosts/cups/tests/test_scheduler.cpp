// A CUPS scheduler of the test's own (see test_scheduler.h).
#include "test_scheduler.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char *kDaemon = "/usr/sbin/cupsd";
// The variables the scheduler's clients read, saved and restored around a test.
constexpr const char *kClientVariables[] = {"CUPS_SERVER", "CUPS_SERVERROOT", "HOME", "LPDEST", "PRINTER"};

// Failure of the open shows here too, because a stream that did not open stays failed through the
// write. An empty text succeeds and leaves an empty file, as happens to printers.conf when Start
// is given no queues.
bool WriteFile(const std::string &path, const std::string &text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  return bool(file);
}

// A file that does not exist reads as an empty string, so a log the scheduler has not yet created
// needs no check by the caller.
std::string ReadFile(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The last lines of the scheduler's own words, for a reason.
std::string LastLines(const std::string &text, int count) {
  size_t at = text.size();
  while (at > 0 && text[at - 1] == '\n') at--;
  const size_t end = at;
  // With "a\nb\nc\n" and a count of 2, the trailing newline is dropped, the search finds the
  // newlines at 3 and then 1, and the result is "\nb\nc", with the newline before the first line
  // kept. The test for at > 0 keeps at - 1 from wrapping round.
  for (int lines = 0; lines < count && at > 0; lines++) {
    at = text.rfind('\n', at - 1);
    // Fewer lines than asked for: the whole text is taken.
    if (at == std::string::npos) {
      at = 0;
      break;
    }
  }
  return text.substr(at, end - at);
}

// A printer description with one page size, its printable area and one
// resolution. Its filter hands PDF on unchanged, so that the queue's file
// device receives the document as the job sent it.
std::string Ppd(const TestQueue &queue, const std::string &filter) {
  std::ostringstream ppd;
  // With TestQueue's own values this is "[612 792]", and the printable area 18 36 594 756 leaves
  // 576 x 720 points, which is 8 x 10 inches or 800 x 1000 pixels at 100dpi. Each default below
  // must name the choice defined beside it, so both are written from the same value.
  const std::string size = "[" + std::to_string(queue.sheetWidth) + " " + std::to_string(queue.sheetHeight) + "]";
  const std::string dpi = std::to_string(queue.resolution) + "dpi";
  ppd << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
      << "*LanguageEncoding: ISOLatin1\n*PCFileName: \"QUORTEST.PPD\"\n*Manufacturer: \"Quor\"\n"
      << "*Product: \"(Quor test printer)\"\n*ModelName: \"Quor test printer\"\n"
      << "*ShortNickName: \"Quor test printer\"\n*NickName: \"Quor test printer\"\n*PSVersion: \"(3010.000) 0\"\n"
      << "*LanguageLevel: \"3\"\n*ColorDevice: True\n*DefaultColorSpace: RGB\n*FileSystem: False\n"
      << "*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
      << "*cupsFilter: \"application/pdf 0 " << filter << "\"\n"
      << "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
      << "*DefaultPageSize: " << queue.pageName << "\n"
      << "*PageSize " << queue.pageName << ": \"<</PageSize" << size << ">>setpagedevice\"\n"
      << "*CloseUI: *PageSize\n"
      << "*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n"
      << "*DefaultPageRegion: " << queue.pageName << "\n"
      << "*PageRegion " << queue.pageName << ": \"<</PageSize" << size << ">>setpagedevice\"\n"
      << "*CloseUI: *PageRegion\n"
      << "*DefaultImageableArea: " << queue.pageName << "\n"
      << "*ImageableArea " << queue.pageName << ": \"" << queue.areaLeft << " " << queue.areaBottom << " "
      << queue.areaRight << " " << queue.areaTop << "\"\n"
      << "*DefaultPaperDimension: " << queue.pageName << "\n"
      << "*PaperDimension " << queue.pageName << ": \"" << queue.sheetWidth << " " << queue.sheetHeight << "\"\n"
      << "*OpenUI *Resolution: PickOne\n*OrderDependency: 10 AnySetup *Resolution\n"
      << "*DefaultResolution: " << dpi << "\n"
      << "*Resolution " << dpi << ": \"<</HWResolution[" << queue.resolution << " " << queue.resolution
      << "]>>setpagedevice\"\n*CloseUI: *Resolution\n";
  return ppd.str();
}

// Connects rather than looking for the socket's file, since the file can exist before anything
// listens on it.
bool Accepts(const std::string &socketPath) {
  const int probe = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (probe < 0) return false;
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  // The address was zeroed and one byte is held back, so the path stays terminated. Start keeps
  // the folder's path to 70 characters, so with "/cups.sock" it is 80 at most and is not cut.
  strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  const bool connected = connect(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
  close(probe);
  return connected;
}

// The host here only names the job within the request. The connection goes to the server libcups
// is set to, which Start makes the test's socket.
std::string JobUri(int jobId) { return "ipp://localhost/jobs/" + std::to_string(jobId); }

// The job's attributes, or null.
ipp_t *JobAttributes(int jobId) {
  // cupsDoRequest frees the request; the response belongs to the caller, who must ippDelete it.
  ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, JobUri(jobId).c_str());
  return cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/");
}

}  // namespace

TestScheduler::~TestScheduler() { Stop(); }

// On failure it returns with whatever it has made so far, and the destructor's Stop clears that
// up. The environment is changed only once the scheduler accepts connections, so a failed start
// leaves it alone. Call it once per object: there is one folder and one process to clean up.
bool TestScheduler::Start(const std::vector<TestQueue> &queues, std::string &reason) {
  if (access(kDaemon, X_OK) != 0) {
    reason = std::string("no CUPS scheduler: ") + kDaemon +
             " is not installed (Debian package cups-daemon; tools/setup.sh installs it)";
    return false;
  }
  // The socket's path must fit a socket address.
  std::string pattern = (std::filesystem::temp_directory_path() / "quor-cups-XXXXXX").string();
  if (pattern.size() > 70) pattern = "/tmp/quor-cups-XXXXXX";
  // mkdtemp writes the final name over the X's in place, hence the writable buffer. The folder
  // member is set only after it succeeds, so Stop cannot remove a folder that was not made here.
  if (!mkdtemp(&pattern[0])) {
    reason = "no temporary folder for the scheduler";
    return false;
  }
  folder = pattern;
  socket = folder + "/cups.sock";
  // A scheduler started as root runs the filter as the unprivileged lp user,
  // which must reach it.
  chmod(folder.c_str(), 0755);
  for (const char *sub : {"root", "root/ppd", "spool", "spool/tmp", "cache", "state", "log", "out"})
    std::filesystem::create_directories(folder + "/" + sub);

  const std::string filter = folder + "/pass-through";
  std::error_code copyError;
  // A failed copy is not reported here; copyError is examined together with the results of the
  // writes below.
  std::filesystem::copy_file(QUOR_CUPS_PASS_THROUGH, filter, copyError);
  chmod(filter.c_str(), 0755);

  const std::string root = folder + "/root";
  // FileDevice lets the queues use the file: device URIs written below, which cupsd otherwise
  // refuses. Once one write fails, the later ones are skipped and a single reason covers them all.
  bool written = WriteFile(root + "/cups-files.conf",
                           "ServerRoot " + root + "\nRequestRoot " + folder + "/spool\nTempDir " + folder +
                               "/spool/tmp\nCacheDir " + folder + "/cache\nStateDir " + folder +
                               "/state\nErrorLog " + folder + "/log/error_log\nAccessLog " + folder +
                               "/log/access_log\nPageLog " + folder + "/log/page_log\nPrintcap " + folder +
                               "/state/printcap\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                               "FileDevice Yes\n");
  // Anyone on the socket may do anything: the tests remove queues.
  written = written && WriteFile(root + "/cupsd.conf", "Listen " + socket +
                                                           "\nLogLevel warn\nBrowsing Off\nWebInterface No\n"
                                                           "DefaultAuthType None\n<Policy default>\n"
                                                           "<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n");
  std::string printers;
  int id = 1;
  for (const TestQueue &queue : queues) {
    printers += std::string(queue.isDefault ? "<DefaultPrinter " : "<Printer ") + queue.name + ">\n";
    printers += "PrinterId " + std::to_string(id++) + "\nInfo " + queue.name + "\nDeviceURI file://" +
                OutputOf(queue.name) + "\nState Idle\nAccepting " + (queue.accepting ? "Yes" : "No") +
                "\nShared No\n";
    printers += queue.isDefault ? "</DefaultPrinter>\n" : "</Printer>\n";
    // The scheduler pairs a PPD with its queue by file name, so this must be the queue's name.
    // Without the file the queue is raw.
    if (queue.withPage) written = written && WriteFile(root + "/ppd/" + queue.name + ".ppd", Ppd(queue, filter));
  }
  written = written && WriteFile(root + "/printers.conf", printers);
  if (!written || copyError) {
    reason = "cannot write the scheduler's files in " + folder;
    return false;
  }

  const std::string output = folder + "/log/cupsd.out";
  const std::string configuration = root + "/cupsd.conf", files = root + "/cups-files.conf";
  // Taken before the fork, so that the child can compare it with its own parent.
  const pid_t parent = getpid();
  daemon = fork();
  if (daemon == 0) {
    // The scheduler ends with the test process, even when the test crashes.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no death signal would ever come; a changed
    // parent id reveals that case.
    if (getppid() != parent) _exit(127);
    const int log = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
      dup2(log, 1);
      dup2(log, 2);
    }
    // The -f option keeps cupsd in the foreground, so the forked process id stays the scheduler's
    // own and waitpid and kill reach it.
    execl(kDaemon, kDaemon, "-f", "-c", configuration.c_str(), "-s", files.c_str(), static_cast<char *>(nullptr));
    // Reached only when the exec failed. _exit leaves the test's exit handlers and buffered
    // output, copied by the fork, untouched; the parent then sees an early exit.
    _exit(127);
  }
  if (daemon < 0) {
    reason = "cannot start cupsd";
    return false;
  }
  // 200 rounds of 50 milliseconds make the ten seconds.
  for (int waited = 0; waited < 200; waited++) {
    int status;
    if (waitpid(daemon, &status, WNOHANG) == daemon) {
      // waitpid has already reaped the process, so its id may be reused; -1 keeps Stop from
      // signalling it.
      daemon = -1;
      reason = "cupsd exited as it started: " + LastLines(ReadFile(output) + ReadFile(folder + "/log/error_log"), 3);
      return false;
    }
    if (Accepts(socket)) break;
    usleep(50000);
  }
  if (!Accepts(socket)) {
    reason = "cupsd did not listen on its socket within ten seconds: " + LastLines(ReadFile(folder + "/log/error_log"), 3);
    return false;
  }

  // Entries follow the order of kClientVariables, as Stop matches them by index. An unset variable
  // is saved as an empty string, while one set to nothing is saved as "PRINTER=", so the two stay
  // distinct.
  for (const char *variable : kClientVariables) {
    const char *value = getenv(variable);
    savedEnvironment.push_back(value ? std::string(variable) + "=" + value : std::string());
  }
  // The scheduler's clients, this process and the programs it starts, see this
  // scheduler alone, without the user's or the machine's own printer options.
  setenv("CUPS_SERVER", socket.c_str(), 1);
  setenv("CUPS_SERVERROOT", root.c_str(), 1);
  setenv("HOME", folder.c_str(), 1);
  unsetenv("LPDEST");
  unsetenv("PRINTER");
  // libcups may already have settled on a server in this process, in which case the changed
  // environment alone would not redirect it.
  cupsSetServer(socket.c_str());
  return true;
}

// The scheduler ends first because it writes into the folder removed last. Each part is skipped
// when there is nothing to undo, so this also serves after a Start that failed halfway.
void TestScheduler::Stop() {
  if (daemon > 0) {
    kill(daemon, SIGTERM);
    int status;
    bool ended = false;
    for (int waited = 0; waited < 200 && !ended; waited++) {
      ended = waitpid(daemon, &status, WNOHANG) == daemon;
      if (!ended) usleep(50000);
    }
    // After ten seconds of SIGTERM being ignored the process is killed; the blocking wait then
    // reaps it.
    if (!ended) {
      kill(daemon, SIGKILL);
      waitpid(daemon, &status, 0);
    }
    daemon = -1;
  }
  // The value starts after the name and its equals sign: for "PRINTER=Attic" that is position 8.
  for (size_t i = 0; i < savedEnvironment.size(); i++) {
    if (savedEnvironment[i].empty())
      unsetenv(kClientVariables[i]);
    else
      setenv(kClientVariables[i], savedEnvironment[i].substr(strlen(kClientVariables[i]) + 1).c_str(), 1);
  }
  savedEnvironment.clear();
  // Comes after the variables are restored, so that the default server is worked out from the
  // caller's environment again.
  cupsSetServer(nullptr);
  if (!folder.empty()) {
    // With an error code remove_all reports failure without throwing, which matters because this
    // runs in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    folder.clear();
  }
}

std::string TestScheduler::OutputOf(const std::string &queue) const { return folder + "/out/" + queue + ".pdf"; }

int TestScheduler::WaitForJob(int jobId) const {
  for (int waited = 0; waited < 200; waited++) {
    ipp_t *response = JobAttributes(jobId);
    ipp_attribute_t *state = response ? ippFindAttribute(response, "job-state", IPP_TAG_ENUM) : nullptr;
    const int value = state ? ippGetInteger(state, 0) : 0;
    ippDelete(response);
    // The final states are the highest: cancelled 7, aborted 8, completed 9. A request without an
    // answer counts as 0 and is tried again, and a stopped job (6) is waited for until the time
    // runs out.
    if (value >= IPP_JSTATE_CANCELED) return value;
    usleep(50000);
  }
  return 0;
}

int TestScheduler::GetJobInteger(int jobId, const char *attribute) const {
  ipp_t *response = JobAttributes(jobId);
  // Only an attribute of the integer type matches, so an enum such as job-state gives -1, as does
  // a request that got no response.
  ipp_attribute_t *found = response ? ippFindAttribute(response, attribute, IPP_TAG_INTEGER) : nullptr;
  const int value = found ? ippGetInteger(found, 0) : -1;
  ippDelete(response);
  return value;
}

int TestScheduler::CountJobs() const {
  cups_job_t *jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  cupsFreeJobs(count, jobs);
  return count;
}

bool TestScheduler::RemoveQueue(const std::string &name) const {
  ipp_t *request = ippNewRequest(IPP_OP_CUPS_DELETE_PRINTER);
  const std::string uri = "ipp://localhost/printers/" + name;
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
  // The successful IPP status codes are the lowest, and this is the last of them. The deletion
  // needs no password because Start's policy asks for no authentication.
  return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}
