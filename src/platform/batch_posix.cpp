// POSIX implementation of StartBatchFile: the program's own command
// processor runs the file, since there is no command processor that
// understands these files here.
#include "platform/BatchCommandProcessor.h"
#include "platform/Platform.h"

namespace platform {

std::unique_ptr<CProcess> StartBatchFile(const std::string& batchPath,
                                         const std::string& workingDirectory) {
    return CBatchCommandProcessor(workingDirectory).Run(batchPath);
}

}  // namespace platform
