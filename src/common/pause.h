#pragma once

// Lets the event loop run for ms milliseconds (window messages, timers, repaints) without
// burning a core. Returns at once for ms <= 0.
void pauseFor(int ms);
