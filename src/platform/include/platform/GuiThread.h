// The GUI thread and the calls carried to it.
//
// Windows are touched only on the GUI thread. A worker that needs a window has
// its call carried there and waits for it. So that this never deadlocks, every
// wait made on the GUI thread through this layer (WaitForSingleObject,
// WaitForMultipleObjects, CSingleLock::Lock, EnterCriticalSection, Sleep) keeps
// serving such calls while it waits; the UI layer's event loop serves them too.
#pragma once

#include <functional>

namespace platform {

// Marks the calling thread as the GUI thread. When that thread ends, the mark goes.
void SetGuiThread();
bool IsGuiThread();

// Queues a call for the GUI thread; any thread may call it. Without a GUI thread
// the call runs at once on the calling thread.
void PostToGuiThread(std::function<void()> call);

// Runs the call on the GUI thread and waits for it; runs it directly when called
// on the GUI thread or when there is none. An exception of the call is passed on
// to the caller.
void SendToGuiThread(std::function<void()> call);

// Runs the queued calls (only on the GUI thread; elsewhere it does nothing).
// Returns how many ran. Called by the UI layer's event loop and by waits.
int ServeGuiCalls();

// The UI layer's function that wakes its event loop when a call is queued.
// Called on the queuing thread, after the call is queued, without any lock held.
void SetGuiWakeup(std::function<void()> wakeup);

} // namespace platform
