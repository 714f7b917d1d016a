<?php
// How the server scripts of the site run: "PUBLISH" on the web host.
define( 'ZV_RUNMODE', '%RUNMODE%' );
