// TEMPORARY stand-ins until the display backends, keyboard and clock land.
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/system.h"
namespace { std::unique_ptr<DisplayBackend> backend; }
std::int16_t InstallUserDriver(const std::string&, DetectRoutine) { return 0; }
void InitGraph(std::int16_t&, std::int16_t&, const std::string&) {}
void CloseGraph() {}
DisplayBackend* CurrentBackend() { return backend.get(); }
// Takes ownership: the assignment destroys the back end held before, so a pointer got earlier from
// CurrentBackend must not be used after this.
void OpenGraphicsWith(std::unique_ptr<DisplayBackend> b) { backend = std::move(b); }
void FinishPlatform() {}
// Shows the screen before it waits; a negative code ends the program with 255.
std::uint8_t ReadKey() {
  if (!backend) Halt(255);
  backend->Present(Screen());
  int k = backend->NextKey();
  if (k < 0) Halt(255);
  return static_cast<std::uint8_t>(k);
}
void ReadLineFromKeyboard() { while (ReadKey() != 13) {} }
