// Cloud code entry: every game function the client calls, grouped by subject.
'use strict';

require('./users');
require('./guards');
require('./account');
require('./battle');
require('./skills');
require('./equipment');
require('./shop');
require('./boxes');
require('./mail');
require('./call').defineClockShift();
require('./devtools');
