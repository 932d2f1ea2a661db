#include "app/App.h"
#include "app/WebLaunch.h"
#include "platform/device/WebHost.h"

int main(int argc, char** argv) {
  if (!parkade::WebHost::Active()) return parkade::RunApp(argc, argv);
  // In a browser page the progress is read from IndexedDB first; the game starts after.
  parkade::WebHost::StartWhenStorageReady([] { parkade::RunWebPage(); });
  return 0;
}
