// A shell header, which nothing below the shell may include.
#pragma once
