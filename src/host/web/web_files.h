// What the page's display needs of its file calls (web_files.cpp).
#pragma once

// The files read from the browser's storage are read again from here on: called at every key read,
// since another tab may store them anew meanwhile.
void ForgetStoredReads();
