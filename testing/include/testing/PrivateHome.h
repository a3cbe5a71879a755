#pragma once
// A home of the test program's own: HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME
// point into a temporary folder that goes when the program ends, so that a
// window test neither reads the user's settings nor leaves its history or
// the toolkit's own settings in the user's folders. Called in initTestCase.
void UsePrivateHome();
