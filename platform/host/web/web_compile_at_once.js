//# allFunctionsCalledOnLoad
// (Put first in the module's script.) The line above asks the browser to compile every
// function of the script with the script itself, rather than each at its first call: the
// program's start calls most of them, and on a visit from a new tab they were compiled one
// by one between the code's arrival and the first picture.
