// Cloud code entry: every game function the client calls, grouped by subject.
'use strict';

require('./users');
require('./account');
require('./battle');
